#pragma once
// A spinning part of the cube head: turns its transform about its own z axis at a steady speed.
// Scene data: "Transform" (the part), "RotationSpeed" (degrees per second).

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class CubeheadVentRotator : public engine::Behaviour
{
    ENGINE_CLASS(CubeheadVentRotator, engine::Behaviour)

public:
    void Update() override;

    engine::Handle<engine::Transform> Transform;
    float RotationSpeed = 0.0f;
};
