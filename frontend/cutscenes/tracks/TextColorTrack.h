#pragma once
// A cutscene track that blends the colour of a world-space text. Data:
//   {"name": "Sign", "type": "TextColorTrack",
//    "clips": [{"start": 1, "length": 3, "template": {"color": [1, 0, 0, 1]}}]}

#include "engine/sequencer/TrackAsset.h"
#include "frontend/cutscenes/tracks/TextColorClip.h"
#include "frontend/cutscenes/tracks/TextColorMixerBehaviour.h"

class TextColorTrack : public engine::TrackOf<TextColorBehaviour, TextColorMixerBehaviour, engine::Text, TextColorClip>
{
};
