#pragma once
// A volume slider: the designer binds the slider's value change to OnSoundSet, which sets the
// global sound volume (stored at once, and heard by every sound helper).

#include "engine/object/Behaviour.h"

class AudioSlider : public engine::Behaviour
{
    ENGINE_CLASS(AudioSlider, engine::Behaviour)

public:
    void OnSoundSet(float val);
};
