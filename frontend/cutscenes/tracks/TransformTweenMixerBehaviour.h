#pragma once
// Moves, turns and scales the transform the tween track is bound to: every frame each clip with an
// end location adds its eased pose by its weight, and the object's own pose fills the weight the
// clips leave over. The first clip without a start location takes the object's pose at the track's
// first frame as its start, once per mixer. A clip that re-parents does so every frame, whatever its
// weight. Stopping leaves the object where it is.

#include "engine/math/Quaternion.h"
#include "engine/sequencer/TrackMixer.h"

class TransformTweenMixerBehaviour : public engine::TrackMixer
{
public:
    void ProcessFrame(const engine::TrackFrame& frame) override;

    // Divides by the length; a rotation of length 0 gives the identity, with one warning line.
    static engine::Quaternion NormalizeSafe(engine::Quaternion q);

    bool m_FirstFrameHappened = false;
};
