/*
 * Draws every value from one process-wide generator, so a seed fixes the sequence of all later
 * draws.
 */
#include "engine/core/Random.h"

namespace engine
{

std::mt19937_64& Random::Generator()
{
    static std::mt19937_64 generator(12345);
    return generator;
}

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max)
{
    if (max < min)
        std::swap(min, max);
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return static_cast<float>(min + (max - min) * d(Generator()));
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    // The distribution includes both bounds, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace engine
