#pragma once
// One key of an AnimationCurve: a value at a time, with the slopes the curve leaves and enters it by.

namespace engine
{

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    // Slope (value per unit of time) of the segment arriving at this key.
    float inTangent = 0.0f;
    // Slope of the segment leaving this key. An infinite slope on either side of a segment makes
    // it a step: it holds the left key's value until the right key's time.
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

} // namespace engine
