#pragma once
// The frozen wolf's marker on the altar's screen; it reacts to nothing.

#include "engine/object/Behaviour.h"

namespace InteractableObjects::Location5
{

class FlozenWolf : public engine::Behaviour
{
    ENGINE_CLASS(FlozenWolf, engine::Behaviour)

public:
    void OnFire() {}
    void OnSingers() {}
};

} // namespace InteractableObjects::Location5
