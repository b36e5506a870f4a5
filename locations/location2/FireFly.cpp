/*
 * Runs a firefly as three named routines that hand over to one another. Idle keeps restarting
 * itself until a click starts Fly, which stops it, swaps the resting skeleton for the flying one
 * and back, and starts Idle again. During the flight a skeleton event can start Catch, which stops
 * Fly, adds one to the jar's count, switches the firefly off and saves. The event subscription is
 * tracked by _eventToken.
 */
#include "locations/location2/FireFly.h"

#include "core/character/CubeheadShell.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "core/character/GirlShell.h"
#include "core/input/InputController.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location2/GlassJar.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"
#include "persistence/save/SaveLoadMenu.h"

namespace location2
{

ENGINE_DEFINE_CLASS(FireFly, "InteractableObjects.Location2.FireFly")
{
    builder.Field("GlassJarKey", &FireFly::GlassJarKey).DontSave();
    builder.Field("ConnectedToVertice", &FireFly::ConnectedToVertice).DontSave();
    builder.Field("AnimatorFireFly", &FireFly::AnimatorFireFly).DontSave();
    builder.Field("AnimatorFly", &FireFly::AnimatorFly).DontSave();
    builder.Field("Collider", &FireFly::Collider).DontSave();
    builder.Field("MinIdleInterrupt", &FireFly::MinIdleInterrupt).DontSave();
    builder.Field("MaxIdleInterrupt", &FireFly::MaxIdleInterrupt).DontSave();
    builder.Private("_catchEvent", &FireFly::_catchEvent).DontSave();
    builder.Field("VerticeToWatch", &FireFly::VerticeToWatch).DontSave();
    builder.Field("SoundHelper", &FireFly::SoundHelper).DontSave();
}

namespace
{
// Passes null through, so a skeleton that is not assigned simply skips its switch on or off.
engine::GameObject* ObjectOf(engine::Component* c) { return c ? c->GetGameObject() : nullptr; }

void SetColliderOn(engine::Collider2D* c, bool on)
{
    if (c)
        c->SetEnabled(on);
}
} // namespace

void FireFly::Start()
{
    InteractableObject::Start();
    StartRoutine("Idle", Idle());
}

void FireFly::OnMouseOn()
{
    if (Usable)
        _mouseOn = true;
}

void FireFly::OnMouseClick()
{
    // The flight starts wherever the player is; whether it ends in a catch is decided later, when
    // the catch event arrives.
    StartRoutine("Fly", Fly());
    PlayClip(SoundHelper.Get(), "fly");
}

// One cycle is a random pause plus half a second for the interrupt clip, so a pause of 3 seconds
// gives a cycle of 3.5. It repeats by starting a new routine under the same name, which lets Fly
// stop whichever cycle is running.
engine::Routine FireFly::Idle()
{
    Play(AnimatorFireFly.Get(), "idle", true);
    co_await engine::WaitForSeconds(engine::Random::Range(MinIdleInterrupt, MaxIdleInterrupt));
    Play(AnimatorFireFly.Get(), "idle_interrupt", false);
    co_await engine::WaitForSeconds(0.5);
    StartRoutine("Idle", Idle());
}

// Takes 0.5 + 2.0 + 0.433 = 2.933 seconds if nothing is caught. The collider is off for all of
// that time, so the firefly cannot be clicked into a second flight.
engine::Routine FireFly::Fly()
{
    StopRoutine("Idle");
    SetColliderOn(Collider.Get(), false);
    Play(AnimatorFireFly.Get(), "morph_in", false);
    co_await engine::WaitForSeconds(0.5);
    if (engine::GameObject* o = ObjectOf(AnimatorFireFly.Get()))
        o->SetActive(false);
    if (engine::GameObject* o = ObjectOf(AnimatorFly.Get()))
        o->SetActive(true);
    if (engine::SkeletonAnimation* fly = AnimatorFly.Get(); fly && fly->GetAnimationState())
    {
        // Removing the old handler first keeps one subscription at a time. The new one is added
        // before the clip is played, so an event near its beginning is not missed, and it resolves
        // a handle on each event instead of holding a bare pointer.
        Unsubscribe();
        engine::Handle<FireFly> self(this);
        _eventToken = fly->GetAnimationState()->OnEvent.Add([self](engine::TrackEntry* t, const engine::SkeletonEvent& e) {
            if (FireFly* f = self.Get())
                f->HandleAnimationEvent(t, e);
        });
    }
    Play(AnimatorFly.Get(), "animation", false);
    co_await engine::WaitForSeconds(2.0);
    if (engine::GameObject* o = ObjectOf(AnimatorFireFly.Get()))
        o->SetActive(true);
    Unsubscribe();
    if (engine::GameObject* o = ObjectOf(AnimatorFly.Get()))
        o->SetActive(false);
    Play(AnimatorFireFly.Get(), "morph_out", false);
    co_await engine::WaitForSeconds(0.433);
    Play(AnimatorFireFly.Get(), "idle", true);
    SetColliderOn(Collider.Get(), true);
    StartRoutine("Idle", Idle());
}

void FireFly::Unsubscribe()
{
    // A token of 0 means not subscribed, so calling this again removes nothing. The token is
    // cleared even if the skeleton is gone.
    if (engine::SkeletonAnimation* fly = AnimatorFly.Get(); fly && fly->GetAnimationState() && _eventToken)
        fly->GetAnimationState()->OnEvent.Remove(_eventToken);
    _eventToken = 0;
}

// All conditions are read at the moment of the event: the player is on the watched vertex, has
// something in hand, is idle, and the body of the current form is playing the jar's resting clip.
// Anything missing along the way means no catch.
bool FireFly::CanCatch() const
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    InputController* input = InputController::Instance();
    const VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    const ::Vertice* watched = VerticeToWatch.Get();
    if (!p || !map || !watched || map->CurrentPlayerVertice != watched->VerticeI)
        return false;
    if (!p->ObjectInHands || p->CurrentStateID() != StateID::PlayerIdle)
        return false;
    const PlayerShell* body = p->CurrentPlayerState() == PlayerState::CubeHead
                                  ? static_cast<const PlayerShell*>(p->CubeHeadShell.Get())
                                  : static_cast<const PlayerShell*>(p->GirlShell.Get());
    return body && body->CurrentAnimationName() == kJarAtRest;
}

void FireFly::HandleAnimationEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    // CanCatch comes last, so the player is examined only for the event named in _catchEvent.
    if (!e.data || e.Name() != _catchEvent || !CanCatch())
        return;
    BroadcastToPlayer("catch_firefly");
    PlayClip(SoundHelper.Get(), "catch_firefly");
    StartRoutine("Catch", Catch());
}

engine::Routine FireFly::Catch()
{
    co_await engine::WaitForSeconds(0.433);
    // Without this stop the rest of Fly would show the resting skeleton again, turn the collider
    // back on and restart Idle.
    StopRoutine("Fly");
    Unsubscribe();
    if (engine::GameObject* o = ObjectOf(AnimatorFly.Get()))
        o->SetActive(false);
    co_await engine::WaitForSeconds(0.75);
    // The hands are read again because 1.183 seconds have passed since the event. If they do not
    // hold a jar, the cast gives null and no count changes.
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (auto* jar = p ? dynamic_cast<GlassJar*>(p->ObjectInHands.Get()) : nullptr)
        jar->SetLightersCount(jar->LightersCount() + 1);
    // Taken after the switch-off, so a load keeps the firefly caught.
    SaveLoadMenu* saves = SaveLoadMenu::Instance();
    GetGameObject()->SetActive(false);
    if (saves)
        saves->CheckPointSave();
}

} // namespace location2
