#pragma once
// One projectile of the gun: flies along Normal at the sum of its three speeds for 2 s and tells
// the boss when it passes within 3 units (in x and y) of the anchor it was aimed at. It freezes
// while the scene is globally blocked.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location1pp
{

class EvilGuy;

class Shoot : public engine::Behaviour
{
    ENGINE_CLASS(Shoot, engine::Behaviour)

public:
    void Update() override;

    engine::Vector3 Normal;
    engine::Handle<engine::Transform> Goal;
    int GoalIndex = 0;
    engine::Handle<engine::Transform> Transform;
    float Speed = 0.0f;
    float Speed2 = 0.0f;
    float Speed3 = 0.0f;
    engine::Handle<location1pp::EvilGuy> EvilGuy;
    float _timer = 2.0f;
};

} // namespace location1pp
