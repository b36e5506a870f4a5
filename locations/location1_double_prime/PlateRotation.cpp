/*
 * Searches the rail in hundredths for a tangent that leans by the pointer's aim angle. AimAngle
 * and Lean must share one zero and one sign, since PointFor compares their results directly.
 */
#include "locations/location1_double_prime/PlateRotation.h"

#include <cmath>

#include "core/interaction/Utils.h"
#include "core/movement/BezierSpline.h"
#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location1pp
{

ENGINE_DEFINE_CLASS(PlateRotation, "Location1__.PlateRotation")
{
    builder.Field("Spline", &PlateRotation::Spline).DontSave();
    builder.Field("MinDelta", &PlateRotation::MinDelta);
    builder.Field("Point", &PlateRotation::Point).DontSave();
    builder.Private("_rememberAngle", &PlateRotation::_rememberAngle);
    builder.Private("_rememberPoint", &PlateRotation::_rememberPoint);
}

float PlateRotation::AimAngle(float dx, float dy)
{
    // Straight up is atan2's 90 degrees, so it becomes 0; a direction at 150 gives 60 and is cut
    // to 42.5.
    const float angle = std::atan2(dy, dx) * 57.29578f - 90.0f;
    return angle > 42.5f ? 42.5f : angle;
}

float PlateRotation::Lean(float refX, float refY, float dx, float dy)
{
    // A tangent has no preferred way along the rail: 170 folds to -10, the lean of its reverse.
    float angle = engine::Vector2::SignedAngle({refX, refY}, {dx, dy});
    if (angle < -90.0f)
        angle += 180.0f;
    if (angle > 90.0f)
        angle -= 180.0f;
    return angle;
}

float PlateRotation::GetPoint(engine::Transform*)
{
    return PointFor(Utils::GetMousePositionDueToCamera(engine::Camera::main()));
}

float PlateRotation::PointFor(const engine::Vector3& pointer)
{
    const engine::Vector3 pivot = Point ? Point->position() : engine::Vector3::Zero();
    const engine::Vector2 dir = engine::Vector2{pointer.x - pivot.x, pointer.y - pivot.y}.Normalized();
    const float aim = AimAngle(dir.x, dir.y);
    // The remembered angle changes only with a new search, so slow drift adds up until it reaches
    // MinDelta.
    if (std::fabs(aim - _rememberAngle) < MinDelta)
        return _rememberPoint;
    _rememberAngle = aim;
    float t = 0.0f;
    // The first match wins; with none, t stays at the last sample, 0.99.
    for (int i = 0; i < 100; ++i)
    {
        t = 0.01f * static_cast<float>(i);
        const engine::Vector3 tangent = Spline ? Spline->GetDirection(t) : engine::Vector3::Zero();
        if (std::fabs(Lean(-1.0f, 0.0f, tangent.x, tangent.y) - aim) <= MinDelta)
            break;
    }
    _rememberPoint = t;
    return t;
}

} // namespace location1pp
