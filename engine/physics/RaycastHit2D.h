#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Handle.h"

namespace engine
{

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D
{
    Handle<Collider2D> collider;
    Vector2 point;          // where the ray met the collider (the origin when it started inside)
    Vector2 normal;         // surface normal there
    float distance = 0.0f;  // along the ray
    float fraction = 0.0f;  // distance / the query's length (0 for an unlimited ray)

    explicit operator bool() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
};

} // namespace engine
