#pragma once
// Turns a decorative gear of the mill at RotationSpeed degrees per second.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location1pp
{

class GearRotator : public engine::Behaviour
{
    ENGINE_CLASS(GearRotator, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    float RotationSpeed = 0.0f;

private:
    engine::Handle<engine::Transform> _transform;
};

} // namespace location1pp
