/*
 * A plain pair of floats with the usual vector arithmetic. The compound assignments change the
 * vector in place; the other operations return a new one.
 */
#pragma once

#include <cmath>
#include <ostream>

namespace engine
{

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; compare it with a squared limit.
    float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const
    {
        float m = Magnitude();
        // Vectors of length 1e-5 or less give zero instead of a division by almost nothing, so the
        // result is not always unit length.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    // Degrees turning `from` onto `to`, counter-clockwise positive, in -180..180; 0 when either is
    // (nearly) zero.
    static float SignedAngle(Vector2 from, Vector2 to)
    {
        // 1e-10 is the square of 1e-5, the limit Normalized uses.
        if (from.SqrMagnitude() < 1e-10f || to.SqrMagnitude() < 1e-10f)
            return 0.0f;
        // Cross and dot carry the same length factor, so atan2 needs no unit vectors: from (1, 0)
        // to (0, 1) they are 1 and 0, giving 90 degrees.
        float cross = from.x * to.y - from.y * to.x;
        return std::atan2(cross, Dot(from, to)) * 57.29577951308232f;
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        // Limits t to the segment: from (0, 0) to (10, 20), 0.25 gives (2.5, 5) and 2 gives b.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
inline std::ostream& operator<<(std::ostream& o, Vector2 v) { return o << '(' << v.x << ", " << v.y << ')'; }

} // namespace engine
