#pragma once
// Unloads the pictures and sounds that the active scene's objects show: run by scene loading right
// after the loading screen has opened, so that only the loading screen's own assets are let go before
// a scene from bundles loads. Placed by the designers and kept across scene loads.

#include "engine/object/Behaviour.h"

class ResourcesUnloader : public engine::Behaviour
{
    ENGINE_CLASS(ResourcesUnloader, engine::Behaviour)

public:
    // The first unloader in the open scenes, found on first use and cached; null when there is none.
    static ResourcesUnloader* Instance();

    void Awake() override;

    void UnloadAll();
};
