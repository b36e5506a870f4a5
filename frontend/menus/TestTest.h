#pragma once
// A leftover test: it reads the space key every frame and does nothing with it.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

class SoundHelperObject;

class TestTest : public engine::Behaviour
{
    ENGINE_CLASS(TestTest, engine::Behaviour)

public:
    engine::Handle<SoundHelperObject> Sound;

    void Update() override;
};
