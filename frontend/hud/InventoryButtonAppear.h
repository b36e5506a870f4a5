#pragma once
// The inventory button's one-time entrance, shown with the first item: the button shows up over
// the current screen and flies back to its place while every click is blocked. A watchdog ends the
// entrance when the flight does not finish in time.

#include "engine/curves/AnimationCurve.h"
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
} // namespace engine

class InventoryButtonAppear : public engine::Behaviour
{
    ENGINE_CLASS(InventoryButtonAppear, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<engine::RectTransform> RectTransform;
    engine::Handle<engine::SkeletonGraphic> Animator;
    engine::Handle<engine::Button> Button;
    engine::AnimationCurve SpeedCurve;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool NeedToAppear = true;

private:
    engine::Transform* ButtonTransform() const;
    engine::Routine AnimatorAw();
    engine::Routine FlightBack();
    engine::Routine DoubleCheck();
    void EndEntrance();

    engine::Vector3 _initialPos;
    engine::Vector3 _toSetPos;
    engine::Handle<engine::Transform> _initialParent;
    bool _startedAppearence = false;
};
