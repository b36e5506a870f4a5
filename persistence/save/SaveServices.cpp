/*
 * Gives each service one process-wide std::function, handed out by reference so that one piece
 * installs a call and the save code later finds it, or finds it empty and must not invoke it.
 */
#include "persistence/save/SaveServices.h"

// The local static is built on first use, so installing a call works whatever order the source
// files initialise in.
#define SAVE_SERVICE(Type, Name)                                                                            \
    std::function<Type>& SaveServices::Name()                                                               \
    {                                                                                                       \
        static std::function<Type> f;                                                                       \
        return f;                                                                                           \
    }

// Commas inside a signature's parentheses do not split the macro argument; LoadStarted needs its
// qualifier because the return type precedes the class scope.
SAVE_SERVICE(std::vector<std::string>(), CollectedIDs)
SAVE_SERVICE(bool(const std::string&), AddToCollection)
SAVE_SERVICE(void(int), SlotWritten)
SAVE_SERVICE(void(const std::string&, const std::vector<uint8_t>&), SaveToCloud)
SAVE_SERVICE(void(const std::string&, SaveServices::LoadStarted), LoadScene)
SAVE_SERVICE(bool(), TexturesPrepare)
SAVE_SERVICE(void(engine::GameObject*), TexturesInitialize)
SAVE_SERVICE(bool(), TexturesLoaded)
SAVE_SERVICE(void(), FaderBlack)
SAVE_SERVICE(void(const std::shared_ptr<SaveGame>&), CheckpointTaken)
#undef SAVE_SERVICE
