#pragma once
// Slides the monument's aiming panel in when it is enabled (blocking the scene's input) and out on
// Hide or the back key, then hides the panel and unblocks input.

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

namespace location1
{

class MonumentSliderPower;

class MonumentFakedAnimation : public engine::Behaviour
{
    ENGINE_CLASS(MonumentFakedAnimation, engine::Behaviour)

public:
    void OnEnable() override;
    void Update() override;
    void Hide();

    float AnimationTime = 0.5f;
    engine::AnimationCurve Curve;
    engine::Handle<engine::Transform> Base;
    engine::Handle<MonumentSliderPower> SliderPower;
    float Offset = 0.0f;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool Moving = false;

private:
    engine::Routine ShowUp();
    engine::Routine Leave();
    void PlaceBase(float along);

    engine::Vector3 _basePosition;
    bool _first = true;
};

} // namespace location1
