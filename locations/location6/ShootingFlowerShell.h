#pragma once
// A shot of the flower: flies straight along its up axis and is gone after 5 s.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace location6
{

class ShootingFlowerShell : public engine::Behaviour
{
    ENGINE_CLASS(ShootingFlowerShell, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

private:
    engine::Routine Expire();

    engine::Handle<engine::Transform> _transform;
};

} // namespace location6
