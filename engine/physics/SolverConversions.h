#pragma once
// Conversions between engine values and the solver's (Box2D). Included by the physics sources only.

#include <box2d/box2d.h>

#include "engine/math/Vector2.h"

namespace engine::solver
{

constexpr float kRadToDeg = 57.295779513f;
constexpr float kDegToRad = 0.0174532925f;

inline b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
inline Vector2 V(const b2Vec2& v) { return {v.x, v.y}; }

} // namespace engine::solver
