#pragma once
// A sound a moment after the outdoor dialogue has closed.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
class SpeechBubbleBig;

namespace location2
{

class OutroSound : public engine::Behaviour
{
    ENGINE_CLASS(OutroSound, engine::Behaviour)

public:
    void Start() override;
    void continueSound();

    engine::Handle<SpeechBubbleBig> Bubble;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Delayed();
};

} // namespace location2
