/*
 * Turns a clip's data entry into timing, and answers for any sequence time how strongly the clip
 * counts and which local time it shows. Read goes through the same setters that are open to
 * callers, then hands the entry to the clip kind.
 */
#include "engine/sequencer/ClipAsset.h"

#include <algorithm>
#include <cmath>

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/render/ManifestField.h"

namespace engine
{

// With start 1, length 4, ease-in 1 and ease-out 2, the weight is 0.5 at 1.5 and again at 4. Both
// ends are inclusive, so without ramps it is 1 at either end.
float ClipAsset::WeightAt(double time) const
{
    if (time < _start || time > end())
        return 0.0f;
    double w = 1.0;
    // A blend of 0 or less falls back to the ease.
    double in = _blendIn > 0.0 ? _blendIn : _easeIn;
    double out = _blendOut > 0.0 ? _blendOut : _easeOut;
    if (in > 0.0 && time < _start + in)
        w = (time - _start) / in;
    // Where the two ramps meet, the smaller weight wins.
    if (out > 0.0 && time > end() - out)
        w = std::min(w, (end() - time) / out);
    return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

// With start 2, length 4, clipIn 1 and speed 2, time 3 gives 3, and time 10 is held at 9.
double ClipAsset::LocalTimeAt(double time) const
{
    double t = std::clamp(time, _start, end()) - _start;
    return _clipIn + t * _speed;
}

void ClipAsset::SetTiming(double start, double duration)
{
    _start = start;
    _duration = std::max(0.0, duration);
}

void ClipAsset::SetEase(double in, double out)
{
    _easeIn = std::max(0.0, in);
    _easeOut = std::max(0.0, out);
}

void ClipAsset::SetBlend(double in, double out)
{
    _blendIn = in;
    _blendOut = out;
}

bool ClipAsset::Read(const nlohmann::json& data, const std::string& label)
{
    if (!data.is_object())
    {
        Log::Error(Str(label, " is not an object: ", JsonSummary(data)));
        return false;
    }
    _data = data;
    _name = manifest::Member(data, "name", std::string(), label);
    double start = manifest::Member(data, "start", 0.0, label);
    // "duration" is read as a fallback for "length"; the -1 marks that both are absent.
    double length = manifest::Member(data, "length", manifest::Member(data, "duration", -1.0, label), label);
    if (length < 0.0 || std::isnan(length))
    {
        Log::Error(Str(label, " has no length; it is left out"));
        return false;
    }
    // A negative start moves to 0 with the length kept: -1 with length 3 ends at 3.
    SetTiming(std::max(0.0, start), length);
    SetEase(manifest::Member(data, "easeIn", 0.0, label), manifest::Member(data, "easeOut", 0.0, label));
    SetBlend(manifest::Member(data, "blendIn", -1.0, label), manifest::Member(data, "blendOut", -1.0, label));
    _clipIn = manifest::Member(data, "clipIn", 0.0, label);
    _speed = manifest::Member(data, "speed", 1.0, label);
    if (data.contains("template"))
    {
        if (data["template"].is_object())
            _template = data["template"];
        else
            Log::Error(Str(label, ": 'template' must be an object of clip state fields"));
    }
    ReadFields(data, label);
    return true;
}

} // namespace engine
