#pragma once
// A text colour clip's state: the colour the text takes inside the clip.

#include "engine/math/Color.h"
#include "engine/sequencer/ClipState.h"

class TextColorBehaviour : public engine::ClipState
{
    ENGINE_RECORD_BASE(TextColorBehaviour, engine::ClipState)

public:
    engine::Color color = engine::Color::Black();
};
