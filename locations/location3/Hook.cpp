/*
 * Trades the item whose key is "Magnet" for ObjectToAdd, then makes the hook unusable; other items
 * are left to the base class.
 */
#include "locations/location3/Hook.h"

#include "core/character/PlayerCharacter.h"
#include "engine/reflect/ClassBuilder.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Hook, "InteractableObjects.Location3.Hook")
{
    builder.Field("ObjectToAdd", &Hook::ObjectToAdd);
}

bool Hook::OnDropObject(InventoryObjectRef item)
{
    DropActive = item && item->Key == "Magnet";
    return InteractableObject::OnDropObject(item);
}

void Hook::OnDropReached(InventoryObjectRef item)
{
    if (!item || item->Key != "Magnet")
    {
        InteractableObject::OnDropReached(item);
        return;
    }
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->PlayerInventory && ObjectToAdd)
        p->PlayerInventory->AddObjectToInventory(ObjectToAdd, false);
    // The base handler is still given the magnet, so the item is destroyed after this call.
    InteractableObject::OnDropReached(item);
    Usable = false;
    item->Destroy();
}

} // namespace InteractableObjects::Location3
