#pragma once
// A sprite fader clip's state: the colour (and so the transparency) the sprite takes inside the clip.

#include "engine/math/Color.h"
#include "engine/sequencer/ClipState.h"

class SpriteFaderBehaviour : public engine::ClipState
{
    ENGINE_RECORD_BASE(SpriteFaderBehaviour, engine::ClipState)

public:
    engine::Color color = engine::Color::White();
};
