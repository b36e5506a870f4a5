#pragma once
// A designer-drawn function of one variable: keys joined by cubic Hermite segments whose end slopes
// are the keys' tangents. Before the first key it holds the first value, after the last key the
// last value. An empty curve is 0 everywhere.
//
// Scene data writes a curve as an array of keys or as {"keys": [...]}; a key is
// {"time": t, "value": v, "inTangent": a, "outTangent": b} (tangents default 0) or [t, v] or
// [t, v, inTangent, outTangent]. Tangents may be "inf" or "-inf" for steps.

#include <vector>

#include "engine/curves/Keyframe.h"
#include "engine/reflect/TypeInfo.h"

namespace engine
{

class AnimationCurve
{
public:
    AnimationCurve() = default;
    // Keys are kept in time order; keys given out of order are sorted (stable for equal times).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd), flat outside.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The value `value` from timeStart to timeEnd (and, being clamped, everywhere).
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // An S-shaped ease from (timeStart, valueStart) to (timeEnd, valueEnd) with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    size_t Length() const { return _keys.size(); }
    // Inserts a key in time order; returns its index. A key at an existing key's time replaces it.
    size_t AddKey(const Keyframe& key);
    bool RemoveKey(size_t index);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

template <>
struct TypeOfImpl<AnimationCurve>
{
    static const TypeInfo& Get();
};

} // namespace engine
