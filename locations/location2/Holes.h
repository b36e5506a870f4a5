#pragma once
// The saved flag that the yard's mole holes are uncovered.

#include "engine/object/Behaviour.h"

namespace location2
{

class Holes : public engine::Behaviour
{
    ENGINE_CLASS(Holes, engine::Behaviour)

public:
    void Activate() { Active = true; }

    bool Active = false;
};

} // namespace location2
