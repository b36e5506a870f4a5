#pragma once
// Plays sound clips on the bound audio source (without one, on a source the track adds to the
// director's object). The latest clip under the playhead plays, from its local time, at its "volume"
// times its weight, so ease and blend ramps fade it; the sound follows a jump of the sequence's time,
// pauses and resumes with the director, and stops where no clip is under the playhead and when
// the sequence stops.
//
// Data: {"type": "Engine.AudioTrack", "clips": [{"start": 1, "length": 4, "clip": "music", "volume": 0.8, "loop": false}]}

#include "engine/sequencer/TrackAsset.h"

namespace engine
{

class AudioTrack : public TrackAsset
{
public:
    const ClassInfo* BindingClass() const override;
    std::shared_ptr<ClipAsset> CreateClip() const override;
    std::unique_ptr<TrackMixer> CreateMixer(size_t clipCount) const override;
};

} // namespace engine
