/*
 * Takes the machine from dormant through unfolded to spent. Activate unfolds it, OnUse then opens
 * the puzzle panel, and SetCompleted, called by the puzzle after a win, starts the throw. From
 * there two sequences run side by side: animation-complete events lead the machine to its disabled
 * pose, while the timers in Throw handle the door, the target and the hint. _complete is saved and
 * keeps a finished machine from unfolding again.
 */
#include "locations/location2/Manipulator.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location2/FirstWindowDoor.h"
#include "locations/location2/MoleHole.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Manipulator, "InteractableObjects.Location2.Manipulator")
{
    builder.Field("ManipulatorPuzzle", &Manipulator::ManipulatorPuzzle).DontSave();
    builder.Field("Animator", &Manipulator::Animator).DontSave();
    builder.Field("ThrowDisable", &Manipulator::ThrowDisable).DontSave();
    builder.Field("AnimatorTarget", &Manipulator::AnimatorTarget).DontSave();
    builder.Field("FirstWindowDoor", &Manipulator::FirstWindowDoor).DontSave();
    builder.Field("UIToActivateOnCompletion", &Manipulator::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToActivateOnCompletion2", &Manipulator::UIToActivateOnCompletion2).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &Manipulator::UIToDeactivateOnCompletion).DontSave();
    builder.Field("MoleHole", &Manipulator::MoleHole).DontSave();
    builder.Field("SoundHelper", &Manipulator::SoundHelper).DontSave();
    builder.Private("_complete", &Manipulator::_complete);
}

void Manipulator::Start()
{
    InteractableObject::Start();
    // An active but unfinished machine plays its unfolding from the beginning on load. A finished
    // one just loses its collider, so it takes no more clicks.
    if (Active && !_complete)
        Activate();
    if (_complete)
        SetOwnCollider(GetGameObject(), false);
}

void Manipulator::Activate()
{
    // Set at once and not after the unfolding, so OnUse can open the panel while the machine is
    // still moving.
    Active = true;
    Play(Animator.Get(), "02 - modalka_opening", false);
    PlayClip(SoundHelper.Get(), "modalka_opening");
    StartRoutine("OpenIdle", OpenIdle());
}

engine::Routine Manipulator::OpenIdle()
{
    // The idle pose and its looping sound start on this timer, not on the end of the opening
    // animation, so the wait has to fit that animation's length.
    co_await engine::WaitForSeconds(2.5333);
    Play(Animator.Get(), "03 - modalka_open_idle", true);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("modalka_open_idle", true);
}

void Manipulator::OnMouseClick() { InteractableObject::OnMouseClick(); }

void Manipulator::OnUse()
{
    InteractableObject::OnUse();
    // A dormant machine only gestures; the board opens once it has unfolded.
    if (!Active)
        return;
    if (engine::GameObject* panel = ManipulatorPuzzle.Get())
        panel->SetActive(true);
}

void Manipulator::SetCompleted()
{
    if (location2::MoleHole* hole = MoleHole.Get())
        hole->Disable();
    _complete = true;
    SetOwnCollider(GetGameObject(), false);
    // A board won before the machine has fully unfolded must not get its idle loop back.
    StopRoutine("OpenIdle");
    Play(Animator.Get(), "04 - throwing", false);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("modalka_open_idle", false);
    PlayClip(SoundHelper.Get(), "throwing");
    // Zero means not listening; the check keeps a repeated call from adding a second listener that
    // would run each step twice.
    if (!_listener)
        _listener = ListenComplete(Animator.Get(), this, &Manipulator::OnAnimatorComplete);
    StartRoutine("Throw", Throw());
}

// Chains throwing, disabling and the disabled idle by the name of the animation that ended; other
// names are ignored. The listener is removed once the looping idle starts, as there is nothing
// left to wait for.
void Manipulator::OnAnimatorComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    if (entry->AnimationName() == "04 - throwing")
    {
        Play(Animator.Get(), "05 - disabling", false);
        PlayClip(SoundHelper.Get(), "disabling");
    }
    else if (entry->AnimationName() == "05 - disabling")
    {
        Play(Animator.Get(), "06 - disabled_idle", true);
        StopListening(Animator.Get(), _listener);
        _listener = 0;
    }
}

engine::Routine Manipulator::Throw()
{
    if (engine::GameObject* o = UIToActivateOnCompletion2.Get())
        o->SetActive(true);
    // The door is called twice: FastActivate as the throw begins, and Activate 1.7666 + 0.4 =
    // 2.1666 seconds later, together with the target's animation. The load is hidden at 1.7666,
    // between the two.
    if (location2::FirstWindowDoor* door = FirstWindowDoor.Get())
        door->FastActivate();
    co_await engine::WaitForSeconds(1.7666);
    if (engine::GameObject* o = ThrowDisable.Get())
        o->SetActive(false);
    co_await engine::WaitForSeconds(0.4);
    Play(AnimatorTarget.Get(), "animation", false);
    if (location2::FirstWindowDoor* door = FirstWindowDoor.Get())
        door->Activate();
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
}

} // namespace location2
