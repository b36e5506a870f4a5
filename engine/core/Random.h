#pragma once
// The engine's random source: seedable, so headless runs and tests repeat exactly.

#include <cstdint>
#include <random>

namespace engine
{

class Random
{
public:
    static void InitState(uint64_t seed);
    // Uniform in [min, max] (both included) for floats.
    static float Range(float min, float max);
    // Uniform in [min, max) for integers; min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();

    static std::mt19937_64& Generator();
};

} // namespace engine
