#pragma once
// Plays animations on a skeleton (SkeletonAnimation or SkeletonGraphic) through its animation state.
// When a clip becomes the latest one under the playhead, its animation is set on the track's
// "trackIndex", starting at the clip's local time, with the clip's "mix" (or, without one, its
// blend-in; without either, the state's default) as mix duration. While the sequence plays, the
// state then runs on its own, so the animation's events and completions come as they always do;
// when the sequence is evaluated at a set time (not playing), the entry's track time is set to the
// clip's local time and the skeleton is posed at once.
//
// Data: {"type": "Engine.SkeletonAnimationTrack", "trackIndex": 0,
//        "clips": [{"start": 0, "length": 3.2, "animation": "06 - rage", "loop": false, "mix": 0.2}]}

#include "engine/sequencer/TrackAsset.h"

namespace engine
{

class SkeletonAnimationTrack : public TrackAsset
{
public:
    int trackIndex() const { return _trackIndex; }
    void SetTrackIndex(int index) { _trackIndex = index < 0 ? 0 : index; }

    const ClassInfo* BindingClass() const override;
    std::shared_ptr<ClipAsset> CreateClip() const override;
    std::unique_ptr<TrackMixer> CreateMixer(size_t clipCount) const override;
    void Read(const nlohmann::json& data, const std::string& label) override;

private:
    int _trackIndex = 0;
};

} // namespace engine
