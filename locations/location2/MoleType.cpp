/*
 * Registers the two fields that together select a group of figures in the machine's table.
 */
#include "locations/location2/MoleType.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location2
{

ENGINE_DEFINE_CLASS(MoleType, "InteractableObjects.Location2.MoleType")
{
    builder.Field("Red", &MoleType::Red);
    builder.Field("Type", &MoleType::Type);
}

} // namespace location2
