#pragma once
// How long a scene waits before its fader and its cutscene steps begin. One per scene; a scene
// without one gets one with no delay on its main camera the first time it is asked for.

#include "engine/object/Behaviour.h"

class StartDelay : public engine::Behaviour
{
    ENGINE_CLASS(StartDelay, engine::Behaviour)

public:
    // The scene's delay component; null only when the scene has neither one nor a main camera.
    static StartDelay* instance();
    // The delay of the open scenes in seconds of game time (0 without a component).
    static float Seconds();

    float startDelay = 0.0f;
};
