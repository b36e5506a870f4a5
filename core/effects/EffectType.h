#pragma once
// The kinds of timed player effect; an inventory item names the one it gives.

#include <cstdint>

#include "engine/reflect/EnumInfo.h"

enum class EffectType : int32_t
{
    Null = 0,
    Book = 1,
    WhistleBigger = 2,
    Glove = 3,
    Mask = 4,
};
ENGINE_ENUM(EffectType, "EffectType", Null = 0, Book = 1, WhistleBigger = 2, Glove = 3, Mask = 4)
