#pragma once
// A fly that flees the pointer inside a square; pushed onto a lotus leaf it makes the frog eat it,
// then flies out to its target and comes back into play.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/routine/Routine.h"

namespace engine
{
class SkeletonAnimation;
}

namespace Location1_
{

class RunningFly : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_CLASS(RunningFly, engine::Behaviour)

public:
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void Activate(int collisions);

    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::SkeletonAnimation> Animator;
    bool Active = false;
    float FlyAcceleration = 1.0f;
    float FlyMaxSpeed = 2.0f;
    float FlyOutSpeed = 1.0f;
    float DistanceForReaction = 1.0f;
    float MaximumDistance = 1.0f;
    engine::Handle<engine::Transform> FlyOutTarget;
    engine::Handle<engine::Transform> Center;
    engine::Vector3 Inertia;
    engine::Handle<engine::GameObject> Frog;

private:
    void Touch(engine::GameObject* other);
    engine::Routine FlyOut();
    engine::Routine Gone();

    int _collisions = 0;
};

} // namespace Location1_
