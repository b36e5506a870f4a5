/*
 * Gives saved-game statuses their text form and reaches the running engine's games service through
 * PlatformServices.
 */
#include "engine/services/GamesService.h"

#include "engine/services/LocalGamesService.h"
#include "engine/services/PlatformServices.h"

namespace engine
{

const char* SavedGameStatusName(SavedGameStatus status)
{
    switch (status)
    {
    case SavedGameStatus::Success:
        return "Success";
    case SavedGameStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameStatus::BadInputError:
        return "BadInputError";
    case SavedGameStatus::TimeoutError:
        return "TimeoutError";
    case SavedGameStatus::InternalError:
        return "InternalError";
    }
    // A value outside the enumerators falls through the switch and reads as an internal error.
    return "InternalError";
}

GamesService& GamesService::Current() { return PlatformServices::Get().Games(); }

} // namespace engine
