#pragma once
// One clip of a track in a sequence data file:
//
//   {"name": "Rage", "start": 1.5, "length": 3, "easeIn": 0.25, "easeOut": 0.25, "clipIn": 0, "speed": 1,
//    "template": {...clip state fields...}, ...fields of the clip kind...}
//
// Weight: 1 inside the clip, ramping up over its blend-in (or, without one, its ease-in) from its
// start and down over its blend-out (or ease-out) to its end, 0 outside it. Clips of a track that
// overlap blend across the overlap: the later one's blend-in and the earlier one's blend-out are
// the overlap, unless "blendIn" / "blendOut" are given. Local time = clipIn + (time - start) x speed,
// held at the clip's ends outside it.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine
{

class ClipState;
class DataContext;

class ClipAsset
{
public:
    virtual ~ClipAsset() = default;

    const std::string& Name() const { return _name; }
    double start() const { return _start; }
    double duration() const { return _duration; }
    double end() const { return _start + _duration; }
    double easeIn() const { return _easeIn; }
    double easeOut() const { return _easeOut; }
    double blendIn() const { return _blendIn; }
    double blendOut() const { return _blendOut; }
    double clipIn() const { return _clipIn; }
    double speed() const { return _speed; }
    // The clip entry of the data file, for the clip kind's own fields.
    const nlohmann::json& Data() const { return _data; }
    const nlohmann::json& Template() const { return _template; }

    float WeightAt(double time) const;
    double LocalTimeAt(double time) const;

    // Clip kinds whose clips may not overlap-blend say so (activation clips).
    virtual bool SupportsBlending() const { return true; }
    // After the state was copied from the template: the clip kind fills in its own values (scene
    // references through `context`).
    virtual void PrepareState(ClipState& state, DataContext& context) const {}
    // The clip kind's own fields of the entry (Data() holds them all; references are read later,
    // in PrepareState, when there is a scene).
    virtual void ReadFields(const nlohmann::json& data, const std::string& label) {}

    // ---- the loader ----
    // Reads the common fields; false (one error line) when the entry is unusable.
    bool Read(const nlohmann::json& data, const std::string& label);
    void SetTiming(double start, double duration);
    void SetEase(double in, double out);
    void SetBlend(double in, double out);

private:
    std::string _name;
    double _start = 0.0;
    double _duration = 0.0;
    double _easeIn = 0.0;
    double _easeOut = 0.0;
    double _blendIn = -1.0; // -1: from the overlap
    double _blendOut = -1.0;
    double _clipIn = 0.0;
    double _speed = 1.0;
    nlohmann::json _data;
    nlohmann::json _template;
};

} // namespace engine
