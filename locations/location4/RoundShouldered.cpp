/*
 * Runs a pirate who idles, refuses to talk and jumps when the parrot reaches him. BirdArrive picks
 * one of two jump clips from the ship's position, and that clip's name carries the choice through
 * OnComplete into Return, so a ship that moves later does not change the outcome. Events inside
 * his clips drive the parrot. After the water he comes back and idles again; after the ship jump
 * _gone stays set and Start restores him aboard.
 */
#include "locations/location4/RoundShouldered.h"

#include "core/speech/SpeechBubble.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location4/Conversation.h"
#include "locations/location4/Parrot.h"
#include "locations/location4/PirateLanding.h"
#include "locations/location4/Services.h"
#include "locations/location4/Ship.h"
#include "locations/location4/Skeletons.h"
#include "persistence/services/AchievementsBase.h"

namespace location4
{

ENGINE_DEFINE_CLASS(RoundShouldered, "InteractableObjects.Location4.RoundShouldered")
{
    builder.Field("soundHelper", &RoundShouldered::soundHelper).DontSave();
    builder.Field("Parrot", &RoundShouldered::Parrot).DontSave();
    builder.Field("Ship", &RoundShouldered::Ship).DontSave();
    builder.Field("Animator", &RoundShouldered::Animator).DontSave();
    builder.Field("ShipAnimator", &RoundShouldered::ShipAnimator).DontSave();
    builder.Field("Collider", &RoundShouldered::Collider).DontSave();
    builder.Field("Bubble", &RoundShouldered::Bubble).DontSave();
    builder.Field("BubbleBig", &RoundShouldered::BubbleBig).DontSave();
    builder.Field("CubeBubble", &RoundShouldered::CubeBubble).DontSave();
    builder.Field("CubeBubblePosition", &RoundShouldered::CubeBubblePosition).DontSave();
    builder.Private("_dontContinueIdle", &RoundShouldered::_dontContinueIdle).DontSave();
    builder.Private("_gone", &RoundShouldered::_gone);
}

// No ship counts as not right, which sends him into the water.
bool RoundShouldered::ShipRight() const { return Ship && Ship->CurrentlyRight; }

void RoundShouldered::Start()
{
    InteractableObject::Start();
    if (_gone)
    {
        if (Collider)
            Collider->SetEnabled(false);
        // Leaving before the listeners are added keeps the shore figure's idle chain from starting
        // for a pirate who is aboard.
        RestAboard(GetGameObject(), Animator.Get(), ShipAnimator.Get(), false);
        return;
    }
    Usable = true;
    if (Collider)
        Collider->SetEnabled(true);
    OnCompleteOf(Animator.Get(), this, &RoundShouldered::OnComplete);
    OnEventOf(Animator.Get(), this, &RoundShouldered::OnEvent);
    Play(Animator.Get(), "idle", false);
}

void RoundShouldered::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void RoundShouldered::OnUse()
{
    if (IsCube())
    {
        TalkWith(CubeBubble.Get(), {}, CubeBubblePosition.Get(), {0.0f, 0.0f, 0.0f});
        return;
    }
    Usable = false;
    Play(Animator.Get(), "dialogue_nope", false);
    Sound(soundHelper.Get(), "dialogue_nope");
    // The handle is resolved when the talk ends, so a pirate destroyed in the meantime is skipped.
    TalkWith(Bubble.Get(), [self = engine::Handle<RoundShouldered>(this)] {
        if (RoundShouldered* r = self.Get())
            r->Usable = true;
    });
    SetActive(BubbleBig.Get(), true);
}

void RoundShouldered::BirdArrive()
{
    // An idle clip that completes now must not start another idle over the jump; the end of the
    // "back" clip clears the flag again.
    _dontContinueIdle = true;
    // No talk may replace the jump.
    Usable = false;
    const char* jump = ShipRight() ? "jump_submarine" : "jump_water";
    if (engine::TrackEntry* e = Play(Animator.Get(), jump, false))
        e->SetMixDuration(0.2f);
    Sound(soundHelper.Get(), jump);
}

void RoundShouldered::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "idle" || name == "idle2")
    {
        // Draws run from 0 to 10: 5 gives "idle", 2 gives "idle2", so roughly seven in ten are the
        // plain one.
        if (!_dontContinueIdle)
            Play(Animator.Get(), engine::Random::Range(0.0f, 10.0f) > 3.0f ? "idle" : "idle2", false);
    }
    else if (name == "back")
    {
        _dontContinueIdle = false;
        if (Collider)
            Collider->SetEnabled(true);
        Usable = true;
        Play(Animator.Get(), "idle", false);
    }
    else if (name == "dialogue_nope")
    {
        Play(Animator.Get(), "idle", false);
    }
    else if (name == "jump_submarine")
    {
        // The ship hears of the jump here; the landing is reported later, from BoardShip, when the
        // in-ship clip ends.
        if (Ship)
            Ship->DropPirate();
        StartRoutine("Return", Return(true));
    }
    else if (name == "jump_water")
    {
        StartRoutine("Return", Return(false));
    }
}

void RoundShouldered::OnEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    location4::Parrot* bird = Parrot.Get();
    if (!bird)
        return;
    if (e.Name() == "seagull_idle_to_fly")
        bird->Return();
    else if (e.Name() == "seagull_podmena")
        SetActive(bird->Animator ? bird->Animator->GetGameObject() : nullptr, false);
    else if (e.Name() == "seagull_fly_to_idle")
    {
        Play(bird->Animator.Get(), "fly_to_idle", false);
        Sound(soundHelper.Get(), "fly_to_idle");
    }
}

engine::Routine RoundShouldered::Return(bool towardsShip)
{
    if (towardsShip)
    {
        if (location4::Parrot* bird = Parrot.Get())
            bird->Gone();
        // Set before the wait, so IsAboard and a save taken during these two seconds already count
        // him as on the ship.
        _gone = true;
    }
    co_await engine::WaitForSeconds(2.0);
    if (towardsShip)
    {
        BoardShip(GetGameObject(), Animator.Get(), ShipAnimator.Get(), Ship.Get());
        co_return;
    }
    AchievementsBase::Instance()->UnlockAchievement(AchievementsBase::AchievementsEnum::PIRATE_GOT_INTO_WATER_L4);
    // With no mix the return starts at its own first pose; its completion in OnComplete restores
    // the collider, Usable and the idle.
    if (engine::TrackEntry* e = Play(Animator.Get(), "back", false))
        e->SetMixDuration(0.0f);
    Sound(soundHelper.Get(), "back");
}

} // namespace location4
