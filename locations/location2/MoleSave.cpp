/*
 * Registers the Appear flag that a launch sets and MoleHole::CheckoutSave reads to restore the
 * figure.
 */
#include "locations/location2/MoleSave.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location2
{

ENGINE_DEFINE_CLASS(MoleSave, "InteractableObjects.Location2.MoleSave")
{
    builder.Field("Appear", &MoleSave::Appear);
}

} // namespace location2
