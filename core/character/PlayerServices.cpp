/*
 * Gives the player code a set of replaceable callbacks, so it can ask for checkpoints, fading and
 * hints without including the code that provides them.
 */
#include "core/character/PlayerServices.h"

#define PLAYER_SERVICE(Type, Name)                                                                          \
    std::function<Type>& PlayerServices::Name()                                                             \
    {                                                                                                       \
        static std::function<Type> f;                                                                       \
        return f;                                                                                           \
    }

// Expands to a function returning a reference to its own static, so assigning to CheckPointSave()
// installs the callback, which is empty before that.
PLAYER_SERVICE(void(), CheckPointSave)
PLAYER_SERVICE(bool(), SnapshotHasObjects)
PLAYER_SERVICE(bool(), RestoreInProgress)
PLAYER_SERVICE(void(), BuildObjectsList)
PLAYER_SERVICE(bool(), FaderInProgress)
PLAYER_SERVICE(bool(), HintPageOpen)
PLAYER_SERVICE(void(), OpenHint)
PLAYER_SERVICE(bool(), HintWindowActive)
PLAYER_SERVICE(bool(), HintWholeWindowActive)
#undef PLAYER_SERVICE
