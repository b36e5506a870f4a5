#pragma once
// A text that fades in shortly after its scene starts: six frames in its designer colour, then
// from transparent to opaque over about a second, keeping its colour.

#include "engine/object/Behaviour.h"

class FirstSceneText : public engine::Behaviour
{
    ENGINE_CLASS(FirstSceneText, engine::Behaviour)

public:
    void Start() override;

private:
    engine::Routine Appear();
};
