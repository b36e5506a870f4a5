/*
 * Brings the inventory button in at the screen centre and flies it home while input is blocked and
 * the cursor hidden. AnimatorAw starts the animation and then FlightBack, which waits a fixed time
 * instead of listening for the animation's end. DoubleCheck runs beside them as a watchdog. Both
 * paths finish in EndEntrance, which gives input and cursor back and asks for a checkpoint save.
 */
#include "frontend/hud/InventoryButtonAppear.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerServices.h"
#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Button.h"
#include "frontend/hud/ButtonEntrance.h"

ENGINE_DEFINE_CLASS(InventoryButtonAppear, "InventoryButtonAppear")
{
    builder.Field("RectTransform", &InventoryButtonAppear::RectTransform);
    builder.Field("Animator", &InventoryButtonAppear::Animator);
    builder.Field("Button", &InventoryButtonAppear::Button);
    builder.Field("SpeedCurve", &InventoryButtonAppear::SpeedCurve);
    builder.Field("SoundHelper", &InventoryButtonAppear::SoundHelper);
    builder.Private("_initialPos", &InventoryButtonAppear::_initialPos);
    builder.Private("_toSetPos", &InventoryButtonAppear::_toSetPos);
    builder.Private("_initialParent", &InventoryButtonAppear::_initialParent);
    builder.Field("NeedToAppear", &InventoryButtonAppear::NeedToAppear);
    builder.Private("_startedAppearence", &InventoryButtonAppear::_startedAppearence);
}

namespace
{
// Seconds from the start of the entrance animation to the flight back, and the longest an entrance
// may take before the watchdog ends it.
constexpr double kWaitBeforeFlight = 2.933;
// Counted from the same moment as the wait above, so about 1.07 seconds (4.0 - 2.933) remain for
// the flight before the watchdog steps in.
constexpr float kWatchdogSeconds = 4.0f;

void SetBlocked(bool blocked)
{
    if (InputController* input = InputController::Instance())
        input->Blocked = blocked;
}
} // namespace

engine::Transform* InventoryButtonAppear::ButtonTransform() const
{
    return RectTransform ? RectTransform->GetTransform() : GetTransform();
}

void InventoryButtonAppear::Start()
{
    if (!NeedToAppear)
    {
        ButtonEntrance::Play(Animator.Get(), "idle");
        return;
    }
    StartRoutine("DoubleCheck", DoubleCheck());
    engine::Cursor::SetVisible(false);
    SetBlocked(true);
    engine::Transform* button = ButtonTransform();
    _initialParent = button->parent();
    // Stored before the button is moved, because both the flight and the watchdog bring it back to
    // this point.
    _initialPos = button->position();
    _toSetPos = ButtonEntrance::ScreenCentre(*button, "InventoryButtonAppear");
    button->SetPosition(_toSetPos);
    StartRoutine("AnimatorAw", AnimatorAw());
}

engine::Routine InventoryButtonAppear::AnimatorAw()
{
    co_await engine::NextFrame();
    if (SoundHelperObject* sounds = SoundHelper.Get())
        sounds->OnSoundEvent("appear");
    // From here on the watchdog counts; until then it holds its counter at zero.
    _startedAppearence = true;
    ButtonEntrance::Play(Animator.Get(), "appearence");
    StartRoutine("FlightBack", FlightBack());
}

engine::Routine InventoryButtonAppear::FlightBack()
{
    co_await engine::WaitForSeconds(kWaitBeforeFlight);
    co_await ButtonEntrance::Fly(*ButtonTransform(), SpeedCurve, _toSetPos, _initialPos);
    EndEntrance();
}

engine::Routine InventoryButtonAppear::DoubleCheck()
{
    float counter = 0.0f;
    while (GetGameObject()->ActiveSelf())
    {
        // Adds up frame times only while an entrance is running, so time spent before the
        // animation starts does not count towards the limit.
        counter = _startedAppearence ? counter + engine::Time::deltaTime() : 0.0f;
        if (counter > kWatchdogSeconds)
        {
            // The flight may have left the button anywhere on its way, so it is put home directly.
            ButtonTransform()->SetPosition(_initialPos);
            EndEntrance();
        }
        co_await engine::NextFrame();
    }
}

void InventoryButtonAppear::EndEntrance()
{
    engine::Cursor::SetVisible(true);
    SetBlocked(false);
    // Lowered before the checkpoint is called, so a save made there finds the entrance already
    // done.
    NeedToAppear = false;
    SetEnabled(false);
    // The save manager's checkpoint (SaveLoadMenu.CheckPointSave), through the hook it installs.
    PlayerServices::Call(PlayerServices::CheckPointSave());
    // With the flag down, the watchdog's counter falls back to zero on its next pass and does not
    // end the same entrance again.
    _startedAppearence = false;
}
