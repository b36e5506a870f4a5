#pragma once
// A hopping object: a chain of places the player hops along.

#include "engine/object/Behaviour.h"

class AnMovementMainObject : public engine::Behaviour
{
    ENGINE_CLASS(AnMovementMainObject, engine::Behaviour)
};
