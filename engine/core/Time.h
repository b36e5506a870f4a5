#pragma once
// Game time. Headless runs advance by a fixed frame step, so every run is deterministic.
// Scaled time (time, deltaTime) follows the time scale; at 0 it stands still, and so do scaled waits.

#include <cstdint>

namespace engine
{

struct TimeState
{
    double time = 0.0;           // scaled seconds since start
    double deltaTime = 0.0;      // scaled seconds of this frame
    double unscaledTime = 0.0;   // seconds since start, ignoring the time scale
    double unscaledDeltaTime = 0.0;
    double fixedTime = 0.0;      // scaled time of the last fixed step
    double fixedDeltaTime = 0.02;
    double frameStep = 1.0 / 60.0; // the headless frame length
    double maximumDeltaTime = 1.0 / 3.0;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;     // frames completed
    bool inFixedStep = false;
    bool inFrame = false;
};

// Static access to the running engine's clock.
class Time
{
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static uint64_t frameCount();
    // Double precision readings, for waits and long runs.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

} // namespace engine
