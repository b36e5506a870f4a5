#pragma once
// A cutscene track that fades a sprite through its colour. Data:
//   {"name": "Lamp", "type": "SpriteFaderTrack",
//    "clips": [{"start": 0, "length": 2, "easeIn": 1, "template": {"color": [1, 1, 1, 0]}}]}

#include "engine/sequencer/TrackAsset.h"
#include "frontend/cutscenes/tracks/SpriteFaderClip.h"
#include "frontend/cutscenes/tracks/SpriteFaderMixerBehaviour.h"

class SpriteFaderTrack
    : public engine::TrackOf<SpriteFaderBehaviour, SpriteFaderMixerBehaviour, engine::SpriteRenderer, SpriteFaderClip>
{
};
