#pragma once
// One entry of the slot index: when the slot was saved (its save stamp, 0 for an empty slot) and on
// which screen, which names the slot's picture.

#include <cstdint>

#include "engine/reflect/ClassRegistry.h"

class GameSave
{
    ENGINE_RECORD(GameSave)

public:
    int64_t ID = 0;
    int32_t ScreenID = 0;
};
