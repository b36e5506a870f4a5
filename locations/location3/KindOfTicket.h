#pragma once
// A pick-up whose click puts its item straight into the inventory and removes it from the scene.

#include "engine/object/HandleType.h"
#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"

namespace InteractableObjects::Location3
{

class KindOfTicket : public InteractableObject
{
    ENGINE_CLASS(KindOfTicket, InteractableObject)

public:
    void OnMouseClick() override;

    InventoryObjectRef ObjectToAdd;
};

} // namespace InteractableObjects::Location3
