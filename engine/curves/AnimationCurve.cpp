/*
 * Evaluates keyed curves, edits their keys and reads them from JSON. The constructor sorts the
 * keys and AddKey inserts in place, and this time order is what the binary searches in Evaluate
 * and AddKey rely on. For scene data, AnimationCurveType::FromJson passes each array element to
 * ReadKey, which reads its numbers with ReadNumber, and hands the accepted keys to the sorting
 * constructor. Bad input is reported to the DataContext and costs one key, or the whole curve when
 * there is no array.
 */
#include "engine/curves/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/Value.h"

namespace engine
{

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys))
{
    // Keys with equal times keep their given order, which makes a jump: the first of them ends the
    // segment on the left and the last begins the one on the right.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would divide by zero below, so the curve becomes a single key and valueEnd is
    // dropped.
    if (timeStart == timeEnd)
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    // With both inner tangents equal to the chord's slope the cubic reduces to a straight line:
    // (0, 0) to (2, 10) gives slope 5. The outer tangents are not read, since Evaluate clamps
    // outside the keys.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd)
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    // The two-argument keys have zero tangents, which gives the flat ends: from (0, 0) to (1, 1),
    // a quarter of the way yields 0.15625.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0.0f;
    // Also catches a NaN time, which no comparison below would place.
    if (!(time > _keys.front().time))
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;

    // First key strictly after `time`; the segment is [right - 1, right].
    auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    // The checks above leave a time strictly between the first and last key, so right is neither
    // begin nor end. It also lies strictly after k0, so dt is above zero.
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float dt = k1.time - k0.time;
    // Tested before the blend, where an infinite tangent would give infinity or NaN. The step ends
    // at k1's time, when k1 becomes the left key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return k0.value;

    // Position within the segment, from 0 to 1. Tangents are slopes per unit of time, so they are
    // multiplied by dt below. Halfway, the weights are 0.5, 0.125, 0.5 and -0.125: keys (0, 0) and
    // (2, 10) with slopes 5 give 1.25 + 5 - 1.25 = 5.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

size_t AnimationCurve::AddKey(const Keyframe& key)
{
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Where several keys share this time, only the first is replaced.
    if (at != _keys.end() && at->time == key.time)
    {
        *at = key;
        return static_cast<size_t>(at - _keys.begin());
    }
    // Taken before the insertion, which may reallocate and invalidate the iterator.
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<size_t>(index);
}

bool AnimationCurve::RemoveKey(size_t index)
{
    if (index >= _keys.size())
        return false;
    _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

namespace
{
// A number, or "inf"/"-inf"/"infinity" for the slopes of steps (JSON has no infinity).
bool ReadNumber(const nlohmann::json& d, float& out)
{
    if (d.is_number())
    {
        out = d.get<float>();
        return true;
    }
    if (d.is_string())
    {
        const std::string& s = d.get_ref<const std::string&>();
        if (s == "inf" || s == "infinity" || s == "Infinity")
            return out = std::numeric_limits<float>::infinity(), true;
        if (s == "-inf" || s == "-infinity" || s == "-Infinity")
            return out = -std::numeric_limits<float>::infinity(), true;
    }
    return false;
}

// Accepts the array and the object form. On failure the key may be partly filled, so the caller
// must discard it.
bool ReadKey(const nlohmann::json& d, Keyframe& key)
{
    if (d.is_array())
    {
        if (d.size() != 2 && d.size() != 4)
            return false;
        // A two-number key leaves both tangents at 0, so the curve is flat there.
        float f[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < d.size(); ++i)
            if (!ReadNumber(d[i], f[i]))
                return false;
        key = Keyframe(f[0], f[1], f[2], f[3]);
        return true;
    }
    if (!d.is_object() || !d.contains("time") || !d.contains("value"))
        return false;
    static const std::pair<const char*, float Keyframe::*> fields[] = {{"time", &Keyframe::time},
                                                                       {"value", &Keyframe::value},
                                                                       {"inTangent", &Keyframe::inTangent},
                                                                       {"outTangent", &Keyframe::outTangent}};
    // An absent tangent keeps the key's default of 0, but one that is present and unreadable
    // rejects the whole key.
    for (const auto& [name, member] : fields)
        if (d.contains(name) && !ReadNumber(d[name], key.*member))
            return false;
    // Time and value must be finite: only slopes may be infinite.
    return std::isfinite(key.time) && std::isfinite(key.value);
}

class AnimationCurveType final : public TypeInfo
{
public:
    AnimationCurveType() : TypeInfo(TypeKind::EngineValue, "Engine.AnimationCurve") {}
    Value Default() const override { return Value::From<AnimationCurve>({}); }
    Value FromJson(const nlohmann::json& d, DataContext& context) const override
    {
        const nlohmann::json* keys = &d;
        // An object without "keys" stays selected and fails the array check, giving an empty curve
        // that evaluates to 0.
        if (d.is_object() && d.contains("keys"))
            keys = &d["keys"];
        if (!keys->is_array())
        {
            context.Error(Str("expected a curve (an array of keys), found ", JsonSummary(d)));
            return Default();
        }
        std::vector<Keyframe> out;
        out.reserve(keys->size());
        for (const auto& k : *keys)
        {
            Keyframe key;
            if (!ReadKey(k, key))
            {
                // One bad key should not lose the designer's other keys.
                context.Error(Str("curve key skipped: expected {\"time\", \"value\", \"inTangent\", \"outTangent\"} "
                                  "or [time, value(, in, out)], found ",
                                  JsonSummary(k)));
                continue;
            }
            out.push_back(key);
        }
        return Value::From<AnimationCurve>(AnimationCurve(std::move(out)));
    }
};
} // namespace

const TypeInfo& TypeOfImpl<AnimationCurve>::Get()
{
    // One shared instance, built on first use.
    static AnimationCurveType type;
    return type;
}

} // namespace engine
