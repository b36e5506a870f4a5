/*
 * Moves a transform between two others by elapsed time: OnEnable zeroes the clock, and Update
 * advances it, shapes the progress through Curve and writes the interpolated position.
 */
#include "core/camera/CameraMover.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(CameraMover, "CameraMover")
{
    builder.Field("MovingTransform", &CameraMover::MovingTransform);
    builder.Field("StartPosition", &CameraMover::StartPosition);
    builder.Field("EndPosition", &CameraMover::EndPosition);
    builder.Field("MoveTime", &CameraMover::MoveTime);
    builder.Field("Curve", &CameraMover::Curve);
    builder.Private("_t", &CameraMover::_t);
}

void CameraMover::OnEnable() { _t = 0.0f; }

void CameraMover::Update()
{
    // The clock advances even while a transform is missing, so one that is assigned late joins the
    // trip midway.
    _t += engine::Time::deltaTime();
    engine::Transform* moving = MovingTransform.Get();
    engine::Transform* from = StartPosition.Get();
    engine::Transform* to = EndPosition.Get();
    if (!moving || !from || !to)
        return;
    // A trip without duration is over at once (0 / 0 would make the position NaN).
    float progress = MoveTime > 0.0f ? _t / MoveTime : 1.0f;
    // Progress may exceed 1 after MoveTime. The clamp acts on the curve's result, so an
    // overshooting curve cannot carry the transform past either end.
    float k = engine::Mathf::Clamp01(Curve.Evaluate(progress));
    moving->SetPosition(engine::Vector3::Lerp(from->position(), to->position(), k));
}
