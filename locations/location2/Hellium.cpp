/*
 * Switches a balloon between a state without the whistle and one with it. Dropping the Whistle
 * item on it sets _activated, the flag from which the idle clip, the idle sound and the outcome of
 * a use are chosen. One-shot catch and use clips end in OnComplete, which brings the idle loop
 * back, while sounds that must lag behind a clip run as routines. Break plays a clip that has no
 * way back to idle.
 */
#include "locations/location2/Hellium.h"

#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Hellium, "InteractableObjects.Location2.Hellium")
{
    builder.Field("Animator", &Hellium::Animator).DontSave();
    builder.Field("EffectToAdd", &Hellium::EffectToAdd).DontSave();
    builder.Field("SoundHelper", &Hellium::SoundHelper).DontSave();
    // This flag is not marked DontSave: Start reads it to pick the matching idle clip and sound
    // after a load.
    builder.Private("_activated", &Hellium::_activated);
    builder.Private("_dropping", &Hellium::_dropping).DontSave();
    builder.Method("Break", &Hellium::Break);
}

void Hellium::PlayIdle() { Play(Animator.Get(), _activated ? "idle_with_svistok" : "idle_without_svistok", true); }

void Hellium::Start()
{
    InteractableObject::Start();
    PlayIdle();
    ListenComplete(Animator.Get(), this, &Hellium::OnComplete);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent(IdleSound(), true);
}

void Hellium::OnComplete(engine::TrackEntry* entry)
{
    // Only these clips lead back to idle. "fall" is not among them, so a broken balloon is not set
    // floating again, and the completions of the looping idle itself are ignored instead of
    // restarting it.
    static const char* const kReturnsToIdle[] = {"Girl_try_catch_without_svistok", "Girl_catch_with_svistok",
                                                  "Girl_use_svistok",               "Cube_catch_without_svistok",
                                                  "Cube_catch_with_svistok",        "Cube_use_svistok"};
    if (!entry)
        return;
    for (const char* name : kReturnsToIdle)
        if (entry->AnimationName() == name)
        {
            PlayIdle();
            return;
        }
}

void Hellium::OnMouseClick()
{
    // False only for the girl at a balloon that has its whistle: without it both forms may try,
    // with it the cube alone.
    Active = !_activated || PlayerIsCube();
    InteractableObject::OnMouseClick();
}

bool Hellium::OnDropObject(InventoryObjectRef obj)
{
    DropActive = obj && obj->Key == kWhistle;
    return InteractableObject::OnDropObject(obj);
}

void Hellium::OnDropReached(InventoryObjectRef obj)
{
    InteractableObject::OnDropReached(obj);
    // A refused item stops here, before it is destroyed or the state changes.
    if (!DropActive)
        return;
    if (obj)
        obj->Destroy();
    _activated = true;
    _dropping = true;
    const bool cube = PlayerIsCube();
    BroadcastToPlayer("hellium_true");
    Play(Animator.Get(), cube ? "Cube_catch_with_svistok" : "Girl_catch_with_svistok", false);
    PlayClip(SoundHelper.Get(), cube ? "catch_with_whistle_cube" : "idle_to_catching_idle_girl");
    StartRoutine(SwitchIdleSound());
}

// After a drop IdleSound() already names the whistle loop, so the old loop has to be stopped by
// its literal name. For the 3 seconds before that it runs on under the catch clip.
engine::Routine Hellium::SwitchIdleSound()
{
    co_await engine::WaitForSeconds(3.0);
    if (SoundHelperObject* s = SoundHelper.Get())
    {
        s->OnSoundLoopEvent("idle_without_whistle", false);
        s->OnSoundLoopEvent("idle_with_whistle", true);
    }
}

engine::Routine Hellium::CubeWhistleSound()
{
    co_await engine::WaitForSeconds(0.5);
    PlayClip(SoundHelper.Get(), "use_whistle_cube");
}

void Hellium::OnUse()
{
    InteractableObject::OnUse();
    const bool cube = PlayerIsCube();
    if (!_activated)
    {
        _dropping = false;
        BroadcastToPlayer("hellium_false");
        Play(Animator.Get(), cube ? "Cube_catch_without_svistok" : "Girl_try_catch_without_svistok", false);
        PlayClip(SoundHelper.Get(), cube ? "catch_without_whistle_cube" : "catch_without_whistle_girl");
        return;
    }
    BroadcastToPlayer("hellium_use");
    Play(Animator.Get(), cube ? "Cube_use_svistok" : "Girl_use_svistok", false);
    if (!cube)
    {
        PlayClip(SoundHelper.Get(), "use_whistle_girl");
        return;
    }
    StartRoutine(CubeWhistleSound());
    // Reached only by the cube at a balloon with its whistle; the returns above end the other
    // cases, so the girl never gets the effect.
    if (EffectsPool* pool = EffectsPool::Instance())
        if (::Effect* e = EffectToAdd.Get())
            pool->AddEffect(e);
}

void Hellium::Break()
{
    Play(Animator.Get(), "fall", false);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("idle_with_whistle", false);
    PlayClip(SoundHelper.Get(), "fall");
    PlayClip(SoundHelper.Get(), "animation");
    SetOwnCollider(GetGameObject(), false);
}

// Unlike Break, this plays no clip or sound and simply switches the whole object off.
void Hellium::LoadBreak() { GetGameObject()->SetActive(false); }

void Hellium::SoundEnable(bool enable)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->SetRelativeVolume(IdleSound(), enable ? 0.05f : 0.1f, 1.0f);
}

} // namespace location2
