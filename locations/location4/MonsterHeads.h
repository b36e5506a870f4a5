#pragma once
// Shared steps of the three monster heads: the input and save blocks around each step.

#include "core/input/InputController.h"
#include "core/inventory/InventoryObject.h"
#include "locations/location4/Services.h"

namespace location4
{

inline void BlockForStep(bool on)
{
    if (InputController* input = InputController::Instance())
    {
        input->GlobalBlocked = on;
        input->BlockSaves = on;
    }
}

// The step is over: input back, then the checkpoint.
inline void EndStep()
{
    BlockForStep(false);
    TakeCheckpoint();
}

inline void GiveItem(const InventoryObjectRef& item)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (item && p && p->PlayerInventory)
        p->PlayerInventory->AddObjectToInventory(item, false);
}

} // namespace location4
