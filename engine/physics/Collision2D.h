#pragma once
// What a collision notice carries, seen from the object that receives it.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Handle.h"

namespace engine
{

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D
{
    Vector2 point;  // world position of the contact
    Vector2 normal; // unit vector pointing from the other collider towards this one
    float separation = 0.0f;
};

struct Collision2D
{
    Handle<Collider2D> collider;      // the other collider
    Handle<Collider2D> otherCollider; // this object's own collider
    Handle<Rigidbody2D> rigidbody;    // the other collider's body (null when static)
    Handle<Rigidbody2D> otherRigidbody;
    // The other collider's velocity relative to this one's, at the moment of the notice.
    Vector2 relativeVelocity;
    // Contact points when the collision began (empty for "stay" and "exit" notices).
    std::vector<ContactPoint2D> contacts;

    GameObject* gameObject() const; // the other collider's object
    Transform* transform() const;   // the other collider's transform
};

} // namespace engine
