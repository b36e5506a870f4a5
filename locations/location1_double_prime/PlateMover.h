#pragma once
// Walks the plate creature that carries the gun along its rail to the parameter PlateRotation
// finds for the pointer, one rail unit per second, leaning with the rail; stands still while a shot
// is fired (Reacted) and while the scene is globally blocked.

#include "engine/math/Vector2.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class BezierSpline;
namespace engine
{
class SkeletonAnimation;
class Transform;
}

namespace location1pp
{

class PlateRotation;

class PlateMover : public engine::Behaviour
{
    ENGINE_CLASS(PlateMover, engine::Behaviour)

public:
    void Update() override;
    // Puts the creature at its rest place on the rail.
    void Connect();
    // The recoil of a shot.
    void Reaction();
    void SetState(bool state) { _active = state; }

    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::SkeletonAnimation> AnimatorBody;
    engine::Handle<location1pp::PlateRotation> PlateRotation;
    engine::Handle<BezierSpline> PlateSpline;
    float StartDelta = 0.01f;
    float StopDelta = 0.01f;
    engine::Vector2 Angle{-1.0f, 0.0f};
    bool Reacted = false;

    bool _active = false;
    float _currentPoint = 0.0f;
    float _goalPoint = 0.0f;
    bool _move = false;
    bool _moving = false;

private:
    void PlaceAt(float u);
};

} // namespace location1pp
