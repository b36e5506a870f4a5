#pragma once
// A simpler dispenser whose fourth use shows its item.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class InventoryOnFloorObject;

namespace InteractableObjects::Location3
{

class VendingMachine : public InteractableObject
{
    ENGINE_CLASS(VendingMachine, InteractableObject)

public:
    void OnUse() override;

    engine::Handle<InventoryOnFloorObject> Wig;
    int Uses = 0;
};

} // namespace InteractableObjects::Location3
