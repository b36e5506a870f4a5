#pragma once
// An edge's movement kind and a vertex's facing.

#include <cstdint>

#include "engine/reflect/EnumInfo.h"

enum class MoveTypes : int32_t
{
    Short = 0,
    Long = 1,
    Ladder = 2,
    Sneak = 3,
};
ENGINE_ENUM(MoveTypes, "MoveTypes", Short = 0, Long = 1, Ladder = 2, Sneak = 3)

enum class StayType : int32_t
{
    Right = 0,
    Left = 1,
    Neutral = 2,
};
ENGINE_ENUM(StayType, "StayType", Right = 0, Left = 1, Neutral = 2)
