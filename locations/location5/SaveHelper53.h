#pragma once
// Keeps whether the stone has been set down at its place.

#include "engine/object/Behaviour.h"

namespace InteractableObjects::Location5
{

class SaveHelper53 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper53, engine::Behaviour)

public:
    bool Stone = false;
};

} // namespace InteractableObjects::Location5
