#pragma once
// Shows its bound object from the start of each of its clips until just before its end, and hides
// it otherwise. When
// the sequence stops, "postPlaybackState" says what is left: "LeaveAsIs" (default), "Active",
// "Inactive", or "Revert" to how the object was before the sequence touched it.
//
// Data: {"type": "Engine.ActivationTrack", "postPlaybackState": "Revert", "clips": [{"start": .., "length": ..}]}

#include "engine/reflect/EnumInfo.h"
#include "engine/sequencer/TrackAsset.h"

namespace engine
{

enum class ActivationPostPlayback : int32_t
{
    Active,
    Inactive,
    Revert,
    LeaveAsIs,
};
ENGINE_ENUM(ActivationPostPlayback, "Engine.ActivationPostPlayback", Active, Inactive, Revert, LeaveAsIs)

class ActivationTrack : public TrackAsset
{
public:
    ActivationPostPlayback postPlaybackState() const { return _post; }
    void SetPostPlaybackState(ActivationPostPlayback post) { _post = post; }

    std::shared_ptr<ClipAsset> CreateClip() const override;
    std::unique_ptr<TrackMixer> CreateMixer(size_t clipCount) const override;
    void Read(const nlohmann::json& data, const std::string& label) override;

private:
    ActivationPostPlayback _post = ActivationPostPlayback::LeaveAsIs;
};

} // namespace engine
