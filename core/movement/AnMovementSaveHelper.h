#pragma once
// Holds the hop fields of a chain whose own class the save does not capture (a chain with steps),
// so that a restored game finds the player's place on the chain again.

#include "engine/object/Behaviour.h"

class AnMovementSaveHelper : public engine::Behaviour
{
    ENGINE_CLASS(AnMovementSaveHelper, engine::Behaviour)

public:
    int CurrentlyOnPlace = 0;
    int TargetPlace = 0;
    bool IsPlayerOn = false;
    bool PlayerJumping = false;
    int _pendingTarget = -1;
};
