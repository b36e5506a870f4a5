/*
 * Carries four floats between vector and colour form, component by component, with every member
 * starting at zero and equality comparing all four exactly.
 */
#pragma once
// Four floats: material vector properties and colours as shaders see them.

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine
{

struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // Left implicit, so a Vector3 can be passed where a Vector4 is expected, with w at 0 unless
    // given; the Color form has to be asked for.
    constexpr Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(Color c) : x(c.r), y(c.g), z(c.b), w(c.a) {}

    constexpr Color ToColor() const { return {x, y, z, w}; }
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr bool operator==(const Vector4&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, Vector4 v)
{
    return o << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

} // namespace engine
