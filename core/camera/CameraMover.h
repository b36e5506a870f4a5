#pragma once
// Carries a transform from one point to another along a curve while enabled; every enable starts
// the trip over.

#include "engine/curves/AnimationCurve.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class CameraMover : public engine::Behaviour
{
    ENGINE_CLASS(CameraMover, engine::Behaviour)

public:
    void OnEnable() override;
    void Update() override;

    engine::Handle<engine::Transform> MovingTransform;
    engine::Handle<engine::Transform> StartPosition;
    engine::Handle<engine::Transform> EndPosition;
    float MoveTime = 1.0f;
    engine::AnimationCurve Curve;

private:
    float _t = 0.0f;
};
