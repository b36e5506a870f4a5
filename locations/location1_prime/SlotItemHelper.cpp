/*
 * Forwards a use of the displayed item to its slot, which does the actual work; without a slot the
 * use does nothing.
 */
#include "locations/location1_prime/SlotItemHelper.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/BackpipesSlot.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(SlotItemHelper, "Location1_.SlotItemHelper")
{
    builder.Field("Slot", &SlotItemHelper::Slot).DontSave();
}

void SlotItemHelper::OnUse()
{
    if (BackpipesSlot* s = Slot.Get())
        s->OnUse();
}

} // namespace Location1_
