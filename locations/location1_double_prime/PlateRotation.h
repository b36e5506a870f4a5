#pragma once
// Turns the pointer into a place on the gun's rail: the direction from the pivot `Point` to the
// pointer gives an aim angle, and the rail is searched for the first parameter whose tangent leans
// by that angle. The last search is cached while the aim stays within MinDelta degrees.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class BezierSpline;
namespace engine
{
class Transform;
struct Vector3;
}

namespace location1pp
{

class PlateRotation : public engine::Behaviour
{
    ENGINE_CLASS(PlateRotation, engine::Behaviour)

public:
    // The rail parameter for the current pointer; `t` is not used.
    float GetPoint(engine::Transform* t);
    // The same for a given world point of the pointer.
    float PointFor(const engine::Vector3& pointer);
    // The aim angle for a direction: 0 straight up, positive to the left, at most 42.5.
    static float AimAngle(float dx, float dy);
    // A tangent's lean against `reference`, folded into -90..90.
    static float Lean(float refX, float refY, float dx, float dy);

    engine::Handle<BezierSpline> Spline;
    float MinDelta = 1.0f;
    engine::Handle<engine::Transform> Point;

private:
    float _rememberAngle = 0.0f;
    float _rememberPoint = 0.0f;
};

} // namespace location1pp
