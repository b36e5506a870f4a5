/*
 * Turns a tap on a panel lever into a player animation or cutscene, then a delayed lever
 * animation, and reports the lever to its panel once that animation completes. OnMouseClick
 * decides whether the lever may be used, OnUse starts the player's part and the AnimationAct
 * routine, and HandleCompleted passes Num to the panel. Usable and WasActivated lock a pulled
 * lever until OnWrongUse releases it.
 */
#include "locations/location1/PultButton.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/ControlPult.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(PultButton::LeverActivationProbe, "PultButton+LeverActivationProbe")
{
    builder.Field("TypeOfActivation", &PultButton::LeverActivationProbe::TypeOfActivation);
    builder.Field("LeverDelay", &PultButton::LeverActivationProbe::LeverDelay);
    builder.Field("Director", &PultButton::LeverActivationProbe::Director);
    builder.Field("Animation", &PultButton::LeverActivationProbe::Animation);
}

ENGINE_DEFINE_CLASS(PultButton, "InteractableObjects.Location1.PultButton")
{
    builder.Field("ConnectedPult", &PultButton::ConnectedPult).DontSave();
    builder.Field("Num", &PultButton::Num);
    builder.Field("Animator", &PultButton::Animator).DontSave();
    builder.Field("WasActivated", &PultButton::WasActivated);
    // Nothing changes the probes at run time, and their sequence is an engine object saves cannot hold.
    builder.Field("LeverGirlActivation", &PultButton::LeverGirlActivation).DontSave();
    builder.Field("LeverCubeheadActivation", &PultButton::LeverCubeheadActivation).DontSave();
    builder.Field("SoundHelper", &PultButton::SoundHelper).DontSave();
    builder.Field("WrongSound", &PultButton::WrongSound);
}

namespace
{

// False also when there is no player, so callers then fall back to the girl's probe and animation
// names.
bool Cube()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentPlayerState() == PlayerState::CubeHead;
}

} // namespace

// Num counts from 0 and the animation names from 1: Num 0 gives "Lever_1", or "CUBEHEAD_Lever_1"
// for the cube form.
std::string PultButton::LeverAnimation(bool cube) const
{
    return (cube ? "CUBEHEAD_Lever_" : "Lever_") + std::to_string(Num + 1);
}

// Picks by the player's form at the moment of the call. The result is null when that form has no
// probe, so callers must check it.
const PultButton::LeverActivationProbe* PultButton::Probe() const
{
    return (Cube() ? LeverCubeheadActivation : LeverGirlActivation).get();
}

void PultButton::Start()
{
    InteractableObject::Start();
    ListenComplete(Animator.Get(), this, &PultButton::HandleCompleted);
}

void PultButton::OnMouseClick()
{
    ControlPult* pult = ConnectedPult.Get();
    // Worked out afresh on each tap, before the base class handles it, because the panel may have
    // been switched on since the last one.
    Active = pult && pult->WasActivated() && !WasActivated;
    InteractableObject::OnMouseClick();
}

void PultButton::OnUse()
{
    if (!Usable)
        return;
    bool cube = Cube();
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (const LeverActivationProbe* probe = Probe(); probe && p)
    {
        if (probe->TypeOfActivation == LeverActivationType::Cutscene)
        {
            engine::PlayableDirector* d = probe->Director.Get();
            // The end time is set before the transition: at time 12 with a 3 second sequence it is
            // 15. Without a director it is simply the current time.
            p->TimeForCutsceneToComplete = engine::Time::time() + (d ? static_cast<float>(d->duration()) : 0.0f);
            p->SetTransition(Transition::PlayerMiniCutscene);
            if (d)
                d->Play();
        }
        else
        {
            p->SetTransition(Transition::PlayerAnimating);
            PlayerShell* body = cube ? static_cast<PlayerShell*>(p->CubeHeadShell.Get())
                                     : static_cast<PlayerShell*>(p->GirlShell.Get());
            if (body && body->AnimationStateOf())
                body->AnimationStateOf()->SetAnimation(0, probe->Animation, false);
        }
    }
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(cube ? "cube" : "girl");
    // Blocks a second pull from here on; only OnWrongUse makes the lever usable again in this
    // file.
    Usable = false;
    StartRoutine("AnimationAct", AnimationAct());
    WasActivated = true;
    InteractableObject::OnUse();
}

engine::Routine PultButton::AnimationAct()
{
    const LeverActivationProbe* probe = Probe();
    // The delay lets the lever move partway through the player's own animation; without a probe it
    // is zero.
    co_await engine::WaitForSeconds(probe ? probe->LeverDelay : 0.0f);
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetAnimation(Num, LeverAnimation(Cube()), false);
}

void PultButton::HandleCompleted(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    // The listener hears other animations on the skeleton too, "Levers_Fail" among them. Both
    // forms' names are accepted, so Num 2 answers to "Lever_3" and "CUBEHEAD_Lever_3".
    if (name != LeverAnimation(false) && name != LeverAnimation(true))
        return;
    if (ControlPult* pult = ConnectedPult.Get())
        pult->OnButton(Num);
}

void PultButton::OnWrongUse()
{
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
    {
        // Empties the tracks of all four levers first, so no pulled pose stays on tracks 1 to 3
        // while the fail animation plays on track 0.
        for (int track = 0; track <= 3; ++track)
            a->GetAnimationState()->ClearTrack(track);
        if (WrongSound)
            if (SoundHelperObject* s = SoundHelper.Get())
                s->OnSoundEvent("fail");
        a->GetAnimationState()->SetAnimation(0, "Levers_Fail", false);
    }
    // Outside the animator check, so the lever is released even when there is no skeleton to
    // animate.
    Usable = true;
    WasActivated = false;
}

} // namespace location1
