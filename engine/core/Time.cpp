/*
 * Reads and sets the clock of Engine::Current(), keeping no state of its own; the clock's doubles
 * are narrowed to float except in the AsDouble readings.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine
{

float Time::time() { return static_cast<float>(Engine::Current().Clock().time); }
float Time::deltaTime()
{
    const TimeState& t = Engine::Current().Clock();
    // Inside a fixed step this is the fixed step length, or 0 at time scale 0, so the same
    // deltaTime code works in FixedUpdate and Update.
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime * (t.timeScale > 0 ? 1.0 : 0.0) : t.deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(Engine::Current().Clock().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(Engine::Current().Clock().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return unscaledTime(); }
float Time::fixedDeltaTime() { return static_cast<float>(Engine::Current().Clock().fixedDeltaTime); }
float Time::fixedTime() { return static_cast<float>(Engine::Current().Clock().fixedTime); }
float Time::timeScale() { return Engine::Current().Clock().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().Clock().timeScale = scale < 0 ? 0 : scale; }
void Time::SetFixedDeltaTime(float seconds)
{
    // A zero or negative length is ignored and the previous one stays.
    if (seconds > 0)
        Engine::Current().Clock().fixedDeltaTime = seconds;
}
uint64_t Time::frameCount() { return Engine::Current().Clock().frameCount; }
// At 131072 seconds neighbouring floats lie 1/64 second apart, almost a whole 1/60 frame.
double Time::timeAsDouble() { return Engine::Current().Clock().time; }
double Time::unscaledTimeAsDouble() { return Engine::Current().Clock().unscaledTime; }

} // namespace engine
