/*
 * Slides the panel in when its object is enabled and out before it deactivates itself, passing
 * knob changes on to the dryer in between. Moving guards both ends: while a slide runs, Hide and
 * Exit do nothing. Leaving through Exit also calls the dryer's own Exit, which ends the player's
 * pose, while Hide only drops the dryer's listener on the player.
 */
#pragma once
// The hair dryer's modal panel with its temperature and force knobs.

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;

namespace InteractableObjects::Location3
{

class HairDryer;
class HairDryerButton;

class HairDryerMinigame : public engine::Behaviour
{
    ENGINE_CLASS(HairDryerMinigame, engine::Behaviour)

public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Exit();
    void Hide();

    float AnimationTime = 0.5f;
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Handle<engine::Transform> Base;
    float Offset = 10.0f;
    bool Moving = false;
    engine::Handle<HairDryerButton> HairDryerButton1;
    engine::Handle<HairDryerButton> HairDryerButton2;
    engine::Handle<::InteractableObjects::Location3::HairDryer> HairDryer;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void OnChange(bool temperature);
    engine::Routine SlideIn();
    engine::Routine SlideOut(bool exit);

    engine::Vector3 _rest;
    bool _setUp = false;
};

} // namespace InteractableObjects::Location3
