#pragma once
// Removes its object T seconds of game time after its first frame.

#include "engine/object/Behaviour.h"

class DestroyInTime : public engine::Behaviour
{
    ENGINE_CLASS(DestroyInTime, engine::Behaviour)

public:
    void Start() override;

    float T = 0.0f;

private:
    engine::Routine DestroyLater();
};
