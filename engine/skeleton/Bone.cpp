/*
 * Turns each bone's local pose into a 2x2 matrix and an offset in skeleton space, then answers
 * position, angle and scale queries from them. UpdateWorldTransform reads the parent's finished
 * matrix, so parents must be updated before their children. Changing or resetting the local pose
 * leaves the world values as they were until the next update.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/skeleton/Slot.h"

namespace engine
{

void Bone::SetToSetupPose()
{
    x = _data->x;
    y = _data->y;
    rotation = _data->rotation;
    scaleX = _data->scaleX;
    scaleY = _data->scaleY;
}

void Bone::UpdateWorldTransform(float rootX, float rootY, float rootScaleX, float rootScaleY)
{
    float r = rotation * Mathf::Deg2Rad;
    float cs = std::cos(r);
    float sn = std::sin(r);
    // The columns are the bone's scaled axes: x is (la, lc), y is (lb, ld). With rotation 90 and
    // scaleX 2, x becomes about (0, 2).
    float la = cs * scaleX, lb = -sn * scaleY, lc = sn * scaleX, ld = cs * scaleY;
    float pa, pb, pc, pd, px, py;
    if (_parent)
    {
        pa = _parent->_a;
        pb = _parent->_b;
        pc = _parent->_c;
        pd = _parent->_d;
        px = _parent->_worldX;
        py = _parent->_worldY;
    }
    else
    {
        pa = rootScaleX;
        pb = 0.0f;
        pc = 0.0f;
        pd = rootScaleY;
        px = rootX;
        py = rootY;
    }
    _worldX = pa * x + pb * y + px;
    _worldY = pc * x + pd * y + py;
    _a = pa * la + pb * lc;
    _b = pa * lb + pb * ld;
    _c = pc * la + pd * lc;
    _d = pc * lb + pd * ld;
}

float Bone::WorldRotationX() const { return std::atan2(_c, _a) * Mathf::Rad2Deg; }
float Bone::WorldScaleX() const { return std::sqrt(_a * _a + _c * _c); }
float Bone::WorldScaleY() const { return std::sqrt(_b * _b + _d * _d); }

Vector2 Bone::LocalToWorld(Vector2 local) const
{
    return {_a * local.x + _b * local.y + _worldX, _c * local.x + _d * local.y + _worldY};
}

Vector2 Bone::WorldToLocal(Vector2 world) const
{
    float det = _a * _d - _b * _c;
    // A bone scaled to zero has no inverse, so every point maps to the origin.
    if (std::fabs(det) < 1e-12f)
        return {};
    float inv = 1.0f / det;
    float dx = world.x - _worldX, dy = world.y - _worldY;
    return {(dx * _d - dy * _b) * inv, (dy * _a - dx * _c) * inv};
}

// With rotation 30 and a world direction of 50, a world angle of 90 gives 90 - 50 + 30 = 70.
float Bone::WorldToLocalRotation(float worldDegrees) const { return worldDegrees - WorldRotationX() + rotation; }
float Bone::LocalToWorldRotation(float localDegrees) const { return localDegrees - rotation + WorldRotationX(); }

const std::string& Slot::AttachmentName() const
{
    static const std::string none;
    return _attachment ? _attachment->name : none;
}

} // namespace engine
