#pragma once
// The key minigame's lock as the designers set it: the key's sweep time, its speed-up per correct
// tooth and the 15 teeth along the fan.

#include <memory>

#include "engine/reflect/Array.h"
#include "engine/reflect/ClassRegistry.h"
#include "frontend/hud/LockTooth.h"

class Minigame
{
    ENGINE_RECORD(Minigame)

public:
    static constexpr int kTeeth = 15;

    // Seconds of one sweep of the key at speed 1.
    float MoveTime = 1.0f;
    // Speed added to the key per correct tooth pushed down.
    float OnCorrectAddition = 0.0f;
    engine::Array<std::shared_ptr<LockTooth>> Prongs;
};
