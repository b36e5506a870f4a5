/*
 * Passes a tap on this bird to BirdsMain, which animates the whole flock, and does nothing when
 * Main is unset.
 */
#include "locations/location6/Birds.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location6/BirdsMain.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Birds, "InteractableObjects.Location6.Birds")
{
    builder.Field("Main", &Birds::Main).DontSave();
}

void Birds::OnMouseClick()
{
    if (BirdsMain* m = Main.Get())
        m->BirdClicked(0);
}

} // namespace location6
