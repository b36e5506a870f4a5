#pragma once
// The pause menu of a location scene.

#include "engine/object/Behaviour.h"

class GamePauseUIManager : public engine::Behaviour
{
    ENGINE_CLASS(GamePauseUIManager, engine::Behaviour)

public:
    // The active menu of the open scenes, found on first use and cached; null when there is none.
    static GamePauseUIManager* Instance();

    // A cross-fade between the menu's screens is running.
    bool Fading = false;
};
