#pragma once
// An authored cutscene: tracks of timed clips, read from content/sequences/<name>.json:
//
//   {"duration": 12.5,
//    "tracks": [
//      {"name": "Girl", "type": "Engine.ActivationTrack", "clips": [{"start": 0, "length": 2}]},
//      {"name": "Body", "type": "Engine.SkeletonAnimationTrack", "trackIndex": 0,
//       "clips": [{"start": 0, "length": 3, "animation": "06 - rage", "loop": true}]},
//      {"name": "Cues", "type": "Engine.SignalTrack", "markers": [{"time": 2, "signal": "TimelineMask"}]}]}
//
// Without "duration" the sequence lasts until the end of its last clip or marker. A track of a kind
// no one registered is one error line; it stays in the sequence (its name can be bound) and does
// nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetType.h"
#include "engine/sequencer/TrackAsset.h"

namespace engine
{

class AssetCatalog;

class SequenceAsset : public Asset
{
public:
    static constexpr const char* kAssetKind = "sequence";
    static constexpr const char* kAssetTypeName = "Engine.SequenceAsset";

    explicit SequenceAsset(std::string name = {}) : Asset(std::move(name)) {}
    // The sequence of that name from content; null with one error line when there is none.
    static std::shared_ptr<SequenceAsset> Find(std::string_view name);
    // Reads a sequence from its data (errors name `label`).
    static std::shared_ptr<SequenceAsset> FromJson(std::string name, const nlohmann::json& data, const std::string& label);

    double duration() const { return _duration; }
    void SetDuration(double seconds) { _duration = seconds < 0.0 ? 0.0 : seconds; }
    const std::vector<std::shared_ptr<TrackAsset>>& Tracks() const { return _tracks; }
    const TrackAsset* FindTrack(std::string_view name) const;
    void AddTrack(std::shared_ptr<TrackAsset> track);

    static std::shared_ptr<SequenceAsset> LoadAsset(AssetCatalog& catalog, std::string_view name);

private:
    double _duration = 0.0;
    std::vector<std::shared_ptr<TrackAsset>> _tracks;
};

} // namespace engine
