/*
 * Registers two saved flags and, at start-up, calls EnableFreed on the listed logs that are
 * already down, passing over empty handles.
 */
#include "locations/location6/SaveHelper62.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location6/Log.h"

namespace location6
{

ENGINE_DEFINE_CLASS(SaveHelper62, "InteractableObjects.Location6.SaveHelper62")
{
    builder.Field("Dropped", &SaveHelper62::Dropped);
    builder.Field("Taken", &SaveHelper62::Taken);
    // These are references to scene objects, so they stay out of the save.
    builder.Field("Logs", &SaveHelper62::Logs).DontSave();
}

void SaveHelper62::Start()
{
    // A log restored inactive runs no start-up of its own.
    for (const auto& l : Logs.Items())
        if (const location6::Log* log = l.Get(); log && log->Down)
            log->EnableFreed();
}

} // namespace location6
