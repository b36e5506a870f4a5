/*
 * Registers a single flag without DontSave(), so it is saved.
 */
#include "locations/location6/SaveHelper42.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(SaveHelper42, "SaveHelper42")
{
    builder.Field("LockCollected", &SaveHelper42::LockCollected);
}
