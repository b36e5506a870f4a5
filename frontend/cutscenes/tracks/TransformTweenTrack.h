#pragma once
// A cutscene track that moves, turns, scales and re-parents an object between scene locations
// along an easing curve. Data:
//   {"name": "Balloon", "type": "TransformTweenTrack",
//    "clips": [{"start": 0, "length": 2, "endLocation": {"ref": "Marks/Top"}, "EndSize": [2, 2, 1],
//               "template": {"tweenType": "Harmonic", "tweenSize": true}}]}

#include "engine/object/Transform.h"
#include "engine/sequencer/TrackAsset.h"
#include "frontend/cutscenes/tracks/TransformTweenBehaviour.h"
#include "frontend/cutscenes/tracks/TransformTweenClip.h"
#include "frontend/cutscenes/tracks/TransformTweenMixerBehaviour.h"

class TransformTweenTrack
    : public engine::TrackOf<TransformTweenBehaviour, TransformTweenMixerBehaviour, engine::Transform, TransformTweenClip>
{
};
