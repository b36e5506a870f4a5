#pragma once
// The hint button's one-time entrance: the button shows up over the current screen, plays its
// entrance animation and flies back to its place in the HUD.

#include "engine/curves/AnimationCurve.h"
#include "engine/event/Event.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Button;
class RectTransform;
class SkeletonGraphic;
class TrackEntry;
} // namespace engine

class HintButtonAppear : public engine::Behaviour
{
    ENGINE_CLASS(HintButtonAppear, engine::Behaviour)

public:
    void Start() override;
    void OnDestroy() override;

    engine::Handle<engine::RectTransform> RectTransform;
    engine::Handle<engine::SkeletonGraphic> AnimatorButton;
    engine::Vector3 OnPlayerOffset;
    engine::Handle<engine::SkeletonGraphic> Animator;
    engine::Handle<engine::Button> Button;
    engine::AnimationCurve SpeedCurve;
    engine::Handle<engine::Transform> ToSetParent;
    // Raised once, when the flight back ends.
    engine::Event<> OnHintButtonAppearComplete;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool NeedToAppear = true;

private:
    engine::Transform* ButtonTransform() const;
    engine::Routine AnimatorAw();
    engine::Routine FlightBack();
    void OnAnimationComplete(engine::TrackEntry* entry);
    void RemoveListener();

    engine::Vector3 _initialPos;
    engine::Vector3 _toSetPos;
    engine::Handle<engine::Transform> _initialParent;
    bool _flought = false;
    engine::Event<engine::TrackEntry*>::Token _completeListener = 0;
};
