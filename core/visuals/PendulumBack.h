#pragma once
// Marks objects for scene data and tools; it has no behaviour.

#include "engine/object/Behaviour.h"

class PendulumBack : public engine::Behaviour
{
    ENGINE_CLASS(PendulumBack, engine::Behaviour)
};
