#pragma once
// The controller of the main menu scene.

#include "engine/object/Behaviour.h"

class MainMenuController : public engine::Behaviour
{
    ENGINE_CLASS(MainMenuController, engine::Behaviour)

public:
    // The registered controller; null when none is registered or its object is gone.
    static MainMenuController* Instance();

    void Start() override;

    // A change between the menu's screens is running.
    bool Fading = false;
};
