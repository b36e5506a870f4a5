#pragma once
// Designer values for a small swinging light; nothing reads them at run time.

#include "engine/curves/AnimationCurve.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace location2
{

class LightMinorAnimation : public engine::Behaviour
{
    ENGINE_CLASS(LightMinorAnimation, engine::Behaviour)

public:
    engine::Handle<engine::Transform> Transform;
    float TimeDelta = 1.0f;
    engine::AnimationCurve AnimationCurve;
    float RotationMin = 0.0f;
    float RotationMax = 0.0f;

private:
    bool _up = false;
    float _t = 0.0f;
};

} // namespace location2
