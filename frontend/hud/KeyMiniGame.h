#pragma once
// The key minigame on the Minigame tab of the hint window: the price of a hint for the screen the
// player stands on.

#include "core/interaction/Puzzle.h"
#include "engine/event/Event.h"
#include "engine/object/HandleType.h"

class KeyMiniGame : public Puzzle
{
    ENGINE_CLASS(KeyMiniGame, Puzzle)

public:
    // Raised when a lock is solved.
    static engine::Event<> OnGameSolved;

    // Deals a new lock for the current screen.
    void Initialize();

    engine::Handle<engine::GameObject> Tips;
    engine::Handle<engine::GameObject> LargeTip;
    engine::Handle<engine::GameObject> ButtonToActivate;
};
