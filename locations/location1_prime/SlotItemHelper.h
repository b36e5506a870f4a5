#pragma once
// A click target on an item shown in a bagpipe slot: the player walks to it and takes the item out.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace Location1_
{

class BackpipesSlot;

class SlotItemHelper : public InteractableObject
{
    ENGINE_CLASS(SlotItemHelper, InteractableObject)

public:
    void OnUse() override;

    engine::Handle<BackpipesSlot> Slot;
};

} // namespace Location1_
