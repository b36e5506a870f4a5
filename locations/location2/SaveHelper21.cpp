/*
 * Registers the record's three plain numbers, none of them marked DontSave; the class adds no
 * behaviour of its own here.
 */
#include "locations/location2/SaveHelper21.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location2
{

ENGINE_DEFINE_CLASS(SaveHelper21, "InteractableObjects.Location2.SaveHelper21")
{
    builder.Field("BoardParentIndex", &SaveHelper21::BoardParentIndex);
    builder.Field("CurrentRoom", &SaveHelper21::CurrentRoom);
    builder.Field("LastRoom", &SaveHelper21::LastRoom);
}

} // namespace location2
