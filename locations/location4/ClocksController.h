#pragma once
// Hides the dial while its object is active and gives it back, at NewPos, when it is switched off.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location4
{

class ClockHandles;

class ClocksController : public engine::Behaviour
{
    ENGINE_CLASS(ClocksController, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Handle<ClockHandles> Clocks;
    engine::Vector3 NewPos;
};

} // namespace location4
