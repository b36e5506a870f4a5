/*
 * Registers Holes for reflection, with Active left in the save and Activate callable by name;
 * Activate only raises the flag.
 */
#include "locations/location2/Holes.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Holes, "InteractableObjects.Location2.Holes")
{
    builder.Field("Active", &Holes::Active);
    builder.Method("Activate", &Holes::Activate);
}

} // namespace location2
