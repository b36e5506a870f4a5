/*
 * Registers three transform handles, all kept out of the save, and adds no behaviour of its own.
 */
#include "locations/location6/Stick.h"

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Stick, "InteractableObjects.Location6.Stick")
{
    builder.Field("Main", &Stick::Main).DontSave();
    builder.Field("Left", &Stick::Left).DontSave();
    builder.Field("Right", &Stick::Right).DontSave();
}

} // namespace location6
