/*
 * Runs a single pull from click to belt. OnUse flips On and starts the player's animation, Use
 * moves the lever's skeleton after a short delay, and that skeleton's completion passes On to the
 * belt. The pull also clears Usable and turns the collider off, and Start reads Usable to tell a
 * pulled lever from a fresh one.
 */
#include "locations/location1/Lever.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/ConveyerBelt.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Lever, "InteractableObjects.Location1.Lever")
{
    builder.Field("Animator", &Lever::Animator).DontSave();
    builder.Field("ConnectedBelt", &Lever::ConnectedBelt).DontSave();
    builder.Field("On", &Lever::On);
    builder.Field("Director", &Lever::Director).DontSave();
    builder.Field("SoundHelper", &Lever::SoundHelper).DontSave();
}

namespace
{

bool CubeShown()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentPlayerState() == PlayerState::CubeHead;
}

void DisableCollider(engine::GameObject* o)
{
    if (auto* c = o->GetComponent<engine::Collider2D>())
        c->SetEnabled(false);
}

} // namespace

void Lever::Start()
{
    InteractableObject::Start();
    if (Usable)
    {
        // Only a lever that can still be pulled listens, so posing a restored one does not report
        // to the belt again.
        ListenComplete(Animator.Get(), this, &Lever::OnComplete);
        return;
    }
    // A pulled lever restored from a checkpoint: its end pose.
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetAnimation(0, "action_1", false)->SetTrackTime(5.0f);
    DisableCollider(GetGameObject());
}

// Does not look at which animation ended: a completion on this skeleton hands over the current On,
// which OnUse has already flipped, and sets Active again even without a belt.
void Lever::OnComplete(engine::TrackEntry*)
{
    if (ConveyerBelt* belt = ConnectedBelt.Get())
    {
        if (On)
            belt->Activate();
        else
            belt->Deactivate();
    }
    Active = true;
}

void Lever::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!Active)
    {
        if (p)
            p->AnimationCall.Invoke("false", true, 0.0f);
        return;
    }
    InteractableObject::OnUse();
    if (p)
    {
        p->SetTransition(Transition::PlayerAnimating);
        // The casts give both branches one type, which the conditional operator needs for two
        // different shell classes.
        PlayerShell* body = CubeShown() ? static_cast<PlayerShell*>(p->CubeHeadShell.Get())
                                        : static_cast<PlayerShell*>(p->GirlShell.Get());
        if (body && body->AnimationStateOf())
            body->AnimationStateOf()->SetAnimation(0, CubeShown() ? "Level 1-1 - Utilizer_Lever" : "Level 1-1 - lever",
                                                   false);
    }
    Active = false;
    Usable = false;
    // Flipped before the routine starts, since Use picks the animation by the new value: off to on
    // plays action_1 and activates the belt, on to off plays action_2 and deactivates it.
    On = !On;
    StartRoutine("Use", Use());
    DisableCollider(GetGameObject());
}

engine::Routine Lever::Use()
{
    // The sound and the lever's movement follow the start of the player's animation by this delay,
    // slightly longer for the cube form.
    co_await engine::WaitForSeconds(CubeShown() ? 0.6 : 0.5);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("use");
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetAnimation(0, On ? "action_1" : "action_2", false);
}

} // namespace location1
