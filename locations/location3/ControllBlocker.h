#pragma once
// Keeps the player from changing course in the middle of the walkway the trader guards, while he
// stands at his stall.

#include "engine/object/HandleType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

class VerticeMovementMap;

namespace InteractableObjects::Location3
{

class Trader;

class ControllBlocker : public engine::Behaviour
{
    ENGINE_CLASS(ControllBlocker, engine::Behaviour)

public:
    void Update() override;

    engine::Handle<::InteractableObjects::Location3::Trader> Trader;
    engine::Handle<VerticeMovementMap> MapToWatch;
    int EdgeIndex = 0;
};

} // namespace InteractableObjects::Location3
