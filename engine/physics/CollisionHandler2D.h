#pragma once
// Collision and trigger notices. A component that wants them derives from CollisionHandler2D as a
// second base and overrides the hooks it needs:
//
//   class Ball : public engine::Behaviour, public engine::CollisionHandler2D
//   {
//       void OnCollisionEnter2D(const engine::Collision2D& c) override;
//   };
//
// The solver runs in the fixed step. Contacts are collected while it runs and delivered after it, so
// game code never runs inside the solver: enter when two colliders begin to touch, stay on every
// later fixed step while they touch, exit when they part (or one is disabled). Touching between two
// colliders counts once however many pieces their shapes are made of. A notice goes to every
// component implementing this interface on the collider's object, and on its body's object when that
// is another one - disabled components too, so that a collision may switch a component on. Trigger
// notices (either collider `isTrigger`) replace the collision ones for that pair. A trigger and a
// collider meet when at least one of them has a dynamic or kinematic body; two colliders without
// one (static) never do, nor two solid colliders without a dynamic body. Both colliders must still
// exist when a notice is delivered.

#include "engine/physics/Collision2D.h"

namespace engine
{

class CollisionHandler2D
{
public:
    virtual ~CollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
};

} // namespace engine
