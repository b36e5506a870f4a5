/*
 * Two parallel int32_t enumerations with fixed values, each followed by an ENGINE_ENUM list that
 * repeats its names and numbers for reflection. Nothing shown ties the four lists together, so a
 * new state has to be entered in both enumerations and both lists with one and the same number.
 */
#pragma once
// Identifiers of the states of every state machine, and the transitions that lead to them.
// Each transition is named after the state it leads to and has the same value.

#include <cstdint>

#include "engine/reflect/EnumInfo.h"

enum class StateID : int32_t
{
    // The zero entry is the one pair whose names differ: NullStateID here, NullTransition below.
    NullStateID = 0,
    PlayerIdle = 1,
    PlayerLongIdle = 2,
    PlayerMove = 3,
    PlayerAnimating = 4,
    PlayerOut = 5,
    PlayerMiniCutscene = 6,
    PlayerCutscene = 7,
    PlayerObjectMove = 8,
    ObjectInitial = 9,
    ObjectInteracted1 = 10,
    ObjectInteracted2 = 11,
    ObjectInteracted3 = 12,
    ObjectInteracted4 = 13,
    ObjectInteracted5 = 14,
    // Player states are not one contiguous range: they take 1 to 8 and then 15, after the object
    // states 9 to 14. A test such as "at most 8" would miss PlayerTalking.
    PlayerTalking = 15,
};
ENGINE_ENUM(StateID, "StateID", NullStateID = 0, PlayerIdle = 1, PlayerLongIdle = 2, PlayerMove = 3,
            PlayerAnimating = 4, PlayerOut = 5, PlayerMiniCutscene = 6, PlayerCutscene = 7, PlayerObjectMove = 8,
            ObjectInitial = 9, ObjectInteracted1 = 10, ObjectInteracted2 = 11, ObjectInteracted3 = 12,
            ObjectInteracted4 = 13, ObjectInteracted5 = 14, PlayerTalking = 15)

enum class Transition : int32_t
{
    NullTransition = 0,
    PlayerIdle = 1,
    PlayerLongIdle = 2,
    PlayerMove = 3,
    PlayerAnimating = 4,
    PlayerOut = 5,
    PlayerMiniCutscene = 6,
    PlayerCutscene = 7,
    PlayerObjectMove = 8,
    ObjectInitial = 9,
    ObjectInteracted1 = 10,
    ObjectInteracted2 = 11,
    ObjectInteracted3 = 12,
    ObjectInteracted4 = 13,
    ObjectInteracted5 = 14,
    PlayerTalking = 15,
};
ENGINE_ENUM(Transition, "Transition", NullTransition = 0, PlayerIdle = 1, PlayerLongIdle = 2, PlayerMove = 3,
            PlayerAnimating = 4, PlayerOut = 5, PlayerMiniCutscene = 6, PlayerCutscene = 7, PlayerObjectMove = 8,
            ObjectInitial = 9, ObjectInteracted1 = 10, ObjectInteracted2 = 11, ObjectInteracted3 = 12,
            ObjectInteracted4 = 13, ObjectInteracted5 = 14, PlayerTalking = 15)
