#pragma once
// On each mole figure: whether it has come up, which is what a load brings back.

#include "engine/object/Behaviour.h"

namespace location2
{

class MoleSave : public engine::Behaviour
{
    ENGINE_CLASS(MoleSave, engine::Behaviour)

public:
    bool Appear = false;
};

} // namespace location2
