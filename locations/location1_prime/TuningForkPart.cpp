/*
 * Forwards a use of one prong to the tuning fork with its Index, which the fork reads as 1 for
 * left and 2 for right; a click sets Active before the base class handles it.
 */
#include "locations/location1_prime/TuningForkPart.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/TuningFork.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(TuningForkPart, "Location1_.TuningForkPart")
{
    builder.Field("Index", &TuningForkPart::Index);
    builder.Field("TuningFork", &TuningForkPart::TuningFork).DontSave();
}

void TuningForkPart::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void TuningForkPart::OnUse()
{
    if (Location1_::TuningFork* f = TuningFork.Get())
        f->OnPartClikked(Index);
}

} // namespace Location1_
