/*
 * Compares a dropped item's key with KeyName and either opens for good or passes the drop to the
 * base as a refusal.
 */
#include "locations/coretest/Lock.h"

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace coretest
{

ENGINE_DEFINE_CLASS(Lock, "CoreTest.Lock")
{
    builder.Field("KeyName", &Lock::KeyName);
    builder.Field("Opened", &Lock::Opened);
}

void Lock::OnDropReached(InventoryObjectRef obj)
{
    if (!obj || obj->Key != KeyName || Opened)
    {
        // Anything else is refused with the player's "false" gesture.
        DropActive = false;
        InteractableObject::OnDropReached(obj);
        // A lock still closed takes drops again; an opened one stays off.
        DropActive = !Opened;
        return;
    }
    Opened = true;
    DropActive = false;
    // The key is logged before the item is destroyed.
    engine::Log::Info("Lock: opened with \"" + obj->Key + "\"");
    obj->Destroy();
}

} // namespace coretest
