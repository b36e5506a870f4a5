#pragma once
// Base of the 2D colliders (box, circle, polygon, edge). A collider is an engine component: it takes
// part in point and ray queries (Physics2D.h) and, through the solver, in collisions, while it is
// enabled on an active object. Its shape follows its object's transform (position, z rotation,
// scale, parents) and its `offset`. A collider belongs to the nearest Rigidbody2D at or above its
// object; without one it is static.
//
// Units: one world unit is one metre for the solver; masses in kilograms, forces in newtons.
//
// Scene data: "offset" ([x, y]), "isTrigger", "density", "friction", "bounciness", plus the shape's
// own fields. A shape too small for the solver (under 0.01 units) still answers queries but never
// collides.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine
{

class Rigidbody2D;

class Collider2D : public Component
{
    ENGINE_CLASS(Collider2D, Component)

public:
    void OnEnable() override;
    void OnDisable() override;

    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 o) { _offset = o; }
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    float density() const { return _density; }
    void SetDensity(float d) { _density = d; }
    float friction() const { return _friction; }
    void SetFriction(float f) { _friction = f; }
    float bounciness() const { return _bounciness; }
    void SetBounciness(float b) { _bounciness = b; }

    // The nearest enabled Rigidbody2D at or above this object; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // World-space bounding box.
    Rect bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // The nearest point of the collider to `position`; `position` itself when it lies inside.
    Vector2 ClosestPoint(Vector2 position) const;
    // Whether queries and the solver see it now (enabled, active object, not being destroyed).
    bool IsLive() const;

    // The shape through `frame` (the object's local plane in the target space).
    virtual void BuildGeometry(const Affine2D& frame, ColliderGeometry& out) const = 0;
    ColliderGeometry WorldGeometry() const;
    // Everything that changes the solver's shape besides the transform; engine use.
    virtual void AppendSignature(std::vector<float>& out) const;

protected:
    Vector2 _offset;
    bool _isTrigger = false;
    float _density = 1.0f;
    float _friction = 0.4f;
    float _bounciness = 0.0f;
};

} // namespace engine
