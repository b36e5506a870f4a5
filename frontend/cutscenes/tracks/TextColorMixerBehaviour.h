#pragma once
// Blends the colour of the world-space text the text colour track is bound to; a text on a canvas
// (an interface text) is not one, and the track leaves it alone.

#include "engine/widgets/Text.h"
#include "frontend/cutscenes/tracks/ColorTrackMixer.h"
#include "frontend/cutscenes/tracks/TextColorBehaviour.h"

class TextColorMixerBehaviour : public ColorTrackMixer<engine::Text, TextColorBehaviour>
{
protected:
    engine::Text* Accept(engine::Object* binding) const override
    {
        auto* text = dynamic_cast<engine::Text*>(binding);
        return text && !text->canvas() ? text : nullptr;
    }
};
