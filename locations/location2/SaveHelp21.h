#pragma once
// Keeps the glass jar's saved state (the jar itself is not saved): whether the cube holds it and
// how many fireflies it holds.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace location2
{

class GlassJar;

class SaveHelp21 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelp21, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<location2::GlassJar> GlassJar;
    bool AquaInHands = false;
    int LightCount = 0;
};

} // namespace location2
