/*
 * Registers the class for reflection under its full name, with no fields.
 */
#include "locations/location3/TrampController.h"

#include "engine/reflect/ClassBuilder.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(TrampController, "InteractableObjects.Location3.TrampController") {}

} // namespace InteractableObjects::Location3
