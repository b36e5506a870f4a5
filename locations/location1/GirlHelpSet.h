#pragma once
// Seats the player on the flying machine whenever the exit sequence enables its object.

#include "engine/object/Behaviour.h"

namespace location1
{

class GirlHelpSet : public engine::Behaviour
{
    ENGINE_CLASS(GirlHelpSet, engine::Behaviour)

public:
    void OnEnable() override;
};

} // namespace location1
