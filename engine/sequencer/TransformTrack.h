#pragma once
// Carries its bound object through the world: inside each clip the object's world position moves
// in a straight line from the clip's "from" to its "to" (by the clip's share of its length); after a
// clip's end it stays at that clip's "to" (the latest clip that has ended wins), before the first
// clip it is left where it is. A clip without "from" starts from where the object stands when the
// clip begins.
//
// Data: {"type": "Engine.TransformTrack", "clips": [{"start": 0, "length": 1.5, "from": [6, -2, -1], "to": [6, 6, -1]}]}

#include "engine/sequencer/TrackAsset.h"

namespace engine
{

class TransformTrack : public TrackAsset
{
public:
    std::shared_ptr<ClipAsset> CreateClip() const override;
    std::unique_ptr<TrackMixer> CreateMixer(size_t clipCount) const override;
};

} // namespace engine
