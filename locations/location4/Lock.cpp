/*
 * Guards the bridge: a use opens the puzzle panel after a delay, and the puzzle calls
 * MinigameCompleted, which lowers the bridge and turns on its colliders. Opened and Solved are
 * saved, and Start rebuilds the colliders and the bridge from them. Solved outranks Opened, since
 * a solved lock is no longer to be used.
 */
#include "locations/location4/Lock.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Lock, "InteractableObjects.Location4.Lock")
{
    builder.Field("soundHelper", &Lock::soundHelper).DontSave();
    builder.Field("LockMinigame", &Lock::LockMinigame).DontSave();
    builder.Field("BrigdeAnimator", &Lock::BrigdeAnimator).DontSave();
    builder.Field("CollidersToEnable", &Lock::CollidersToEnable).DontSave();
    builder.Field("Opened", &Lock::Opened);
    builder.Field("Solved", &Lock::Solved);
}

void Lock::SetOwnCollider(bool on)
{
    if (auto* c = GetGameObject()->GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

void Lock::SetBridgeColliders(bool on)
{
    for (auto& c : CollidersToEnable)
        if (c)
            c->SetEnabled(on);
}

void Lock::Start()
{
    InteractableObject::Start();
    if (Opened)
        SetOwnCollider(true);
    // Comes after the Opened case, so a lock with both flags set ends with its own collider off.
    if (Solved)
    {
        SetOwnCollider(false);
        // The track time is pushed far ahead so that the lowering is not played out again after a
        // load.
        if (engine::TrackEntry* e = Play(BrigdeAnimator.Get(), "animation", false))
            e->SetTrackTime(100500.0f);
        SetBridgeColliders(true);
    }
    else
    {
        SetBridgeColliders(false);
    }
}

void Lock::Open()
{
    Opened = true;
    SetOwnCollider(true);
}

void Lock::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Lock::OnUse()
{
    if (Solved)
        return;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->AnimationCall.Invoke("lock_modal", true, 0.0f);
        if (SoundHelperObject* s = soundHelper.Get())
            s->OnSoundEvent(p->CurrentPlayerState() == PlayerState::CubeHead ? "cubehead_modal" : "girl_modal");
    }
    StartRoutine("OpenModal", OpenModal());
    InteractableObject::OnUse();
}

// Leaves two seconds for the player's "lock_modal" animation, then checks Solved again because it
// may have changed during the wait.
engine::Routine Lock::OpenModal()
{
    co_await engine::WaitForSeconds(2.0);
    if (!Solved)
        if (engine::GameObject* panel = LockMinigame.Get())
            panel->SetActive(true);
}

// Sets Solved first, so an OpenModal still waiting does not bring the panel back.
void Lock::MinigameCompleted()
{
    Solved = true;
    SetOwnCollider(false);
    if (engine::GameObject* panel = LockMinigame.Get())
        panel->SetActive(false);
    Play(BrigdeAnimator.Get(), "animation", false);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("animation");
    SetBridgeColliders(true);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("win", true, 0.0f);
}

} // namespace location4
