/*
 * Steps _currentPoint along the rail towards the goal read from the pointer and puts the creature
 * there each frame. New goals are taken only after SetState(true), which RadioGun calls on
 * entering its shooting mode. _move means a goal is still to be reached and _moving that the walk
 * animation is on, so walk and idle each start once per walk. Reacted holds the walk back until
 * RadioGun's firing routine clears it.
 */
#include "locations/location1_double_prime/PlateMover.h"

#include <cmath>

#include "core/input/InputController.h"
#include "core/movement/BezierSpline.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/PlateRotation.h"

namespace location1pp
{

ENGINE_DEFINE_CLASS(PlateMover, "Location1__.PlateMover")
{
    builder.Field("Transform", &PlateMover::Transform).DontSave();
    builder.Field("AnimatorBody", &PlateMover::AnimatorBody).DontSave();
    builder.Field("PlateRotation", &PlateMover::PlateRotation).DontSave();
    builder.Field("PlateSpline", &PlateMover::PlateSpline).DontSave();
    builder.Field("StartDelta", &PlateMover::StartDelta);
    builder.Field("StopDelta", &PlateMover::StopDelta);
    builder.Field("Angle", &PlateMover::Angle).DontSave();
    builder.Field("Reacted", &PlateMover::Reacted);
    builder.Field("_active", &PlateMover::_active);
    builder.Field("_currentPoint", &PlateMover::_currentPoint);
    builder.Field("_goalPoint", &PlateMover::_goalPoint);
    builder.Field("_move", &PlateMover::_move);
    builder.Field("_moving", &PlateMover::_moving);
}

namespace
{

// The rest place on the rail.
constexpr float kRestPoint = 0.59f;

} // namespace

void PlateMover::Update()
{
    if (GlobalBlockedNow())
        return;
    if (_active && PlateRotation)
    {
        const float x = PlateRotation->GetPoint(nullptr);
        // With StartDelta at 0.01, a creature at 0.59 ignores a pointer at 0.595 but sets off for
        // 0.70.
        if (std::fabs(_currentPoint - x) > StartDelta)
        {
            _move = true;
            _goalPoint = x;
        }
    }
    if (!_move || Reacted)
        return;
    // Landing exactly on the goal is unlikely with frame-sized steps, so coming within StopDelta
    // counts as arrival and the remainder is dropped.
    if (std::fabs(_currentPoint - _goalPoint) <= StopDelta)
    {
        _move = false;
        _currentPoint = _goalPoint;
        if (_moving)
        {
            _moving = false;
            Anim(AnimatorBody.Get(), 0, "idle_muhocopter", true);
        }
        return;
    }
    if (!_moving)
    {
        _moving = true;
        Anim(AnimatorBody.Get(), 0, "walk_muhocopter", true);
    }
    const float step = engine::Time::deltaTime();
    _currentPoint += _currentPoint < _goalPoint ? step : -step;
    PlaceAt(_currentPoint);
}

void PlateMover::PlaceAt(float u)
{
    if (!Transform || !PlateSpline)
        return;
    Transform->SetPosition(PlateSpline->GetPoint(u));
    const engine::Vector3 tangent = PlateSpline->GetDirection(u);
    // Uses the same folding as PlateRotation's search, so the tilt matches the aim angle when
    // Angle is (-1, 0).
    Transform->SetLocalEulerAngles({0.0f, 0.0f, location1pp::PlateRotation::Lean(Angle.x, Angle.y, tangent.x, tangent.y)});
}

void PlateMover::Connect()
{
    // The walk counter moves along with the transform, so the next Update measures from the rest
    // place.
    _currentPoint = kRestPoint;
    PlaceAt(kRestPoint);
}

void PlateMover::Reaction()
{
    Reacted = true;
    Anim(AnimatorBody.Get(), 0, "after_shot2", false, 0.0f);
}

} // namespace location1pp
