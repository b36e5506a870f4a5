#pragma once
// A hook that takes the magnet and gives an item in exchange.

#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"

namespace InteractableObjects::Location3
{

class Hook : public InteractableObject
{
    ENGINE_CLASS(Hook, InteractableObject)

public:
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;

    InventoryObjectRef ObjectToAdd;
};

} // namespace InteractableObjects::Location3
