#pragma once
// A marker on the trampoline's screen; it does nothing of its own.

#include "engine/object/HandleType.h"
#include "engine/object/Behaviour.h"

namespace InteractableObjects::Location3
{

class TrampController : public engine::Behaviour
{
    ENGINE_CLASS(TrampController, engine::Behaviour)

public:
    void Start() override {}
};

} // namespace InteractableObjects::Location3
