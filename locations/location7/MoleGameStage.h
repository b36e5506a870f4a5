#pragma once
// One round of the mole minigame, as the designer sets it.

#include <cstdint>

#include "engine/reflect/ClassRegistry.h"

namespace InteractableObjects::Location7
{

struct MoleGameStage
{
    ENGINE_STRUCT(MoleGameStage)

public:
    // Seconds the round lasts.
    float GameTime = 10.0f;
    // Kept for the designer's table; every round starts with one hammer.
    int32_t StartingHammerActive = 1;
    int32_t MaxHammersActive = 1;
    // Seconds after which one more hammer may fall at the same time.
    float MoreHammersTime = 5.0f;
};

} // namespace InteractableObjects::Location7
