/*
 * Holds a rotation as four floats, builds it from an axis or Euler angles, blends it and applies
 * it to vectors. Rotating a vector and reading angles back assume unit length, which the
 * four-float constructor does not check and Normalized restores. A quaternion and its negative are
 * the same rotation, so Angle and the blends allow for the sign, while == compares the raw
 * components.
 */
#pragma once

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine
{

// A rotation. The game mostly turns about z; Euler angles are degrees, applied z, then x, then y.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis)
    {
        Vector3 n = axis.Normalized();
        // Half the angle, because the quaternion acts on both sides of the vector: 90 degrees
        // about z gives (0, 0, 0.7071, 0.7071).
        float half = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg)
    {
        Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
        Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
        Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
        // The right-hand factor acts first, so swapping factors changes the rotation, and
        // EulerAngles would no longer invert it.
        return qy * qx * qz;
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const
    {
        // Inverse of Euler(): rotation order z, x, y.
        float sinX = 2.0f * (w * x - y * z);
        // Rounding can push the value just past 1, where asin gives NaN.
        sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
        float ex = std::asin(sinX);
        float ey, ez;
        // Beyond about 89.2 degrees of x, the y and z turns share an axis and cannot be told
        // apart. The whole turn then goes to y: Euler(90, 30, 10) reads back as about (90, 20, 0).
        if (std::fabs(sinX) < 0.9999f)
        {
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        }
        else
        {
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            ez = 0.0f;
        }
        return {Wrap(ex * Mathf::Rad2Deg), Wrap(ey * Mathf::Rad2Deg), Wrap(ez * Mathf::Rad2Deg)};
    }

    Quaternion Inverse() const
    {
        // Dividing by the squared length also inverts quaternions that are not unit length.
        float n = x * x + y * y + z * z + w * w;
        if (n <= 0.0f)
            return Identity();
        return {-x / n, -y / n, -z / n, w / n};
    }

    Quaternion Normalized() const
    {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n < 1e-6f)
            return Identity();
        return {x / n, y / n, z / n, w / n};
    }

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b)
    {
        float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
        // Near 1 acos magnifies rounding, so turns under about 0.16 degrees count as 0.
        return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }

    // Normalised linear interpolation (the engine's usual Lerp for rotations).
    static Quaternion Lerp(Quaternion a, Quaternion b, float t)
    {
        t = Mathf::Clamp01(t);
        return LerpUnclamped(a, b, t);
    }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t)
    {
        // Flipping one end's sign takes the shorter way round.
        if (Dot(a, b) < 0.0f)
            b = {-b.x, -b.y, -b.z, -b.w};
        // The straight blend falls short of unit length, about 0.924 halfway through a 90 degree
        // turn, hence Normalized.
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t)
    {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        if (d < 0.0f)
        {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal rotations sin(theta) nears 0 and the divisions below lose precision;
        // the linear blend is close enough there.
        if (d > 0.9995f)
            return LerpUnclamped(a, b, t);
        float theta = std::acos(d);
        float s = std::sin(theta);
        float wa = std::sin((1.0f - t) * theta) / s;
        float wb = std::sin(t * theta) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees)
    {
        float angle = Angle(from, to);
        // Also keeps the division below away from zero.
        if (angle == 0.0f)
            return to;
        // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
        return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
    }

    Quaternion operator*(Quaternion o) const
    {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const
    {
        // v' = q v q^-1, expanded.
        Vector3 u{x, y, z};
        // For unit length only. Turning (1, 0, 0) by 90 degrees about z gives t = (0, 1.414, 0)
        // and the result (0, 1, 0).
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;

private:
    static float Wrap(float deg)
    {
        float r = std::fmod(deg, 360.0f);
        if (r < 0.0f)
            r += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
        if (r >= 360.0f)
            r -= 360.0f;
        return r;
    }
};

inline std::ostream& operator<<(std::ostream& o, Quaternion q)
{
    return o << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

} // namespace engine
