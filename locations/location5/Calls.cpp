/*
 * Backs the saved-data checks with warnings that give the owner's class and object path;
 * CheckedArray rebuilds a bad array itself and only logs through here.
 */
#include "locations/location5/Calls.h"

#include "engine/log/Log.h"

namespace InteractableObjects::Location5
{

int CheckedIndex(const engine::Component& owner, const char* field, int value, int min, int max, int fallback)
{
    // Both bounds are allowed: with 1..4, a saved 4 is returned as is, while 5 is logged and
    // replaced by the fallback.
    if (value >= min && value <= max)
        return value;
    engine::Log::Warning(engine::Str(owner.GetClass().Name(), " on '", owner.GetGameObject()->Path(), "': saved ", field,
                                     " ", value, " is outside ", min, "..", max, "; using ", fallback));
    return fallback;
}

void LogArrayRemade(const engine::Component& owner, const char* field, size_t had, size_t length)
{
    engine::Log::Warning(engine::Str(owner.GetClass().Name(), " on '", owner.GetGameObject()->Path(), "': saved ", field,
                                     " holds ", had, " entries instead of ", length, "; starting it anew"));
}

} // namespace InteractableObjects::Location5
