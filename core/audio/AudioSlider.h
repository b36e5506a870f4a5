#pragma once
// A volume slider: it shows the global sound volume when it starts, and the designer binds the
// slider's value change to OnSoundSet, which sets the global volume (stored at once, and heard by
// every sound helper).

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class Slider;
}

class AudioSlider : public engine::Behaviour
{
    ENGINE_CLASS(AudioSlider, engine::Behaviour)

public:
    engine::Handle<engine::Slider> Slider;

    void OnSoundSet(float val);

    void Start() override;
};
