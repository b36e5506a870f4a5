/*
 * Plays the hint button's entrance as a chain of steps. Start moves the button to the screen
 * centre under another parent, AnimatorAw plays the animation, its completion starts FlightBack,
 * and that restores the parent and the cursor. NeedToAppear chooses between this and a plain idle
 * pose, and is cleared at the end.
 */
#include "frontend/hud/HintButtonAppear.h"

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/interface/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Button.h"
#include "frontend/hud/ButtonEntrance.h"

ENGINE_DEFINE_CLASS(HintButtonAppear, "HintButtonAppear")
{
    builder.Field("RectTransform", &HintButtonAppear::RectTransform);
    builder.Field("AnimatorButton", &HintButtonAppear::AnimatorButton);
    builder.Field("OnPlayerOffset", &HintButtonAppear::OnPlayerOffset);
    builder.Field("Animator", &HintButtonAppear::Animator);
    builder.Field("Button", &HintButtonAppear::Button);
    builder.Field("SpeedCurve", &HintButtonAppear::SpeedCurve);
    builder.Field("ToSetParent", &HintButtonAppear::ToSetParent);
    builder.Field("SoundHelper", &HintButtonAppear::SoundHelper);
    builder.Field("NeedToAppear", &HintButtonAppear::NeedToAppear);
    builder.Private("_initialPos", &HintButtonAppear::_initialPos);
    builder.Private("_toSetPos", &HintButtonAppear::_toSetPos);
    builder.Private("_initialParent", &HintButtonAppear::_initialParent);
    builder.Private("_flought", &HintButtonAppear::_flought);
}

engine::Transform* HintButtonAppear::ButtonTransform() const
{
    return RectTransform ? RectTransform->GetTransform() : GetTransform();
}

void HintButtonAppear::Start()
{
    if (!NeedToAppear)
    {
        ButtonEntrance::Play(AnimatorButton.Get(), "idle");
        return;
    }
    // Starting the routine first is fine because it waits a frame before doing anything, and by
    // then Start has stored the positions.
    StartRoutine("AnimatorAw", AnimatorAw());
    engine::Cursor::SetVisible(false);
    engine::Transform* button = ButtonTransform();
    _initialParent = button->parent();
    button->SetParent(ToSetParent.Get());
    // Read after the change of parent but before the button is moved to the centre, since the
    // flight ends at this point.
    _initialPos = button->position();
    _toSetPos = ButtonEntrance::ScreenCentre(*button, "HintButtonAppear");
    button->SetPosition(_toSetPos);
}

engine::Routine HintButtonAppear::AnimatorAw()
{
    co_await engine::NextFrame();
    if (SoundHelperObject* sounds = SoundHelper.Get())
        sounds->OnSoundEvent("appear");
    engine::SkeletonGraphic* animator = Animator.Get();
    // The listener is added before the animation starts, so its completion cannot be missed. It
    // captures a bare this, so it has to be removed before the object is gone.
    if (engine::AnimationState* state = animator ? animator->GetAnimationState() : nullptr)
        _completeListener = state->OnComplete.Add([this](engine::TrackEntry* entry) { OnAnimationComplete(entry); });
    ButtonEntrance::Play(animator, "appearence");
}

void HintButtonAppear::OnAnimationComplete(engine::TrackEntry*)
{
    // The completion event may come more than once; FlightBack raises the flag before its first
    // wait, so one flight is enough.
    if (!_flought)
        StartRoutine("FlightBack", FlightBack());
}

engine::Routine HintButtonAppear::FlightBack()
{
    _flought = true;
    co_await engine::WaitForSeconds(0.5);
    co_await ButtonEntrance::Fly(*ButtonTransform(), SpeedCurve, _toSetPos, _initialPos);
    OnHintButtonAppearComplete.Invoke();
    // Listeners of the event above may block input and so hold back the rest of the ending until
    // they release it. Without an input controller the wait ends at once.
    co_await engine::WaitUntil([] {
        InputController* input = InputController::Instance();
        return !input || !input->Blocked;
    });
    NeedToAppear = false;
    engine::Transform* button = ButtonTransform();
    button->SetParent(_initialParent.Get());
    button->SetAsFirstSibling();
    engine::Cursor::SetVisible(true);
    SetEnabled(false);
    RemoveListener();
}

void HintButtonAppear::RemoveListener()
{
    engine::SkeletonGraphic* animator = Animator.Get();
    if (engine::AnimationState* state = animator ? animator->GetAnimationState() : nullptr)
        state->OnComplete.Remove(_completeListener);
    // A finished entrance comes through here twice, after the flight and on destruction, so the
    // token goes back to its initial 0.
    _completeListener = 0;
}

void HintButtonAppear::OnDestroy() { RemoveListener(); }
