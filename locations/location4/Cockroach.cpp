/*
 * Runs the pirate as a chain of animations whose completions decide what comes next. A dropped
 * pendant is kept in _obj while the panel or the animation runs; Hypnosis then plays "hypnosis2",
 * whose "Boat" event drops him into the ship and whose completion settles the outcome by the
 * ship's side. Return waits and either boards him or brings him back to shore. Usable and the
 * collider are off during the fall and come back together in BackOnShore. _gone and _solved are
 * saved, so Start can restore either stage.
 */
#include "locations/location4/Cockroach.h"

#include "core/speech/SpeechBubble.h"
#include "engine/core/Random.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location4/Conversation.h"
#include "locations/location4/PirateLanding.h"
#include "locations/location4/Services.h"
#include "locations/location4/Ship.h"
#include "locations/location4/Skeletons.h"
#include "persistence/services/AchievementsBase.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Cockroach, "InteractableObjects.Location4.Cockroach")
{
    builder.Field("soundHelper", &Cockroach::soundHelper).DontSave();
    builder.Field("Ship", &Cockroach::Ship).DontSave();
    builder.Field("Animator", &Cockroach::Animator).DontSave();
    builder.Field("ShipAnimator", &Cockroach::ShipAnimator).DontSave();
    builder.Field("Minigame", &Cockroach::Minigame).DontSave();
    builder.Field("Bubble", &Cockroach::Bubble).DontSave();
    builder.Field("BubbleBig", &Cockroach::BubbleBig).DontSave();
    builder.Private("_obj", &Cockroach::_obj).DontSave();
    builder.Field("CubeBubble", &Cockroach::CubeBubble).DontSave();
    builder.Field("CubeBubblePosition", &Cockroach::CubeBubblePosition).DontSave();
    builder.Private("_gone", &Cockroach::_gone);
    builder.Private("_solved", &Cockroach::_solved);
}

namespace
{
// A mix duration of zero makes the animation cut in at once instead of blending from the previous
// pose.
engine::TrackEntry* Once(engine::SkeletonComponent* s, std::string_view name)
{
    engine::TrackEntry* e = Play(s, name, false);
    if (e)
        e->SetMixDuration(0.0f);
    return e;
}
} // namespace

// With no ship set this is false, so the callers treat that case like a ship at the left mooring.
bool Cockroach::ShipRight() const { return Ship && Ship->CurrentlyRight; }

void Cockroach::Start()
{
    InteractableObject::Start();
    // Once he is aboard, the shore behaviour is left out altogether: no handlers are registered
    // and no idle is started here.
    if (_gone)
    {
        RestAboard(GetGameObject(), Animator.Get(), ShipAnimator.Get());
        return;
    }
    // A checkpoint taken while he climbed back must not leave him unusable for good.
    Usable = true;
    SetCollider(GetGameObject(), true);
    OnCompleteOf(Animator.Get(), this, &Cockroach::OnComplete);
    if (Animator && Animator->GetAnimationState())
        Animator->GetAnimationState()->OnEvent.Add(
            [self = engine::Handle<Cockroach>(this)](engine::TrackEntry* entry, const engine::SkeletonEvent& e) {
                if (Cockroach* c = self.Get())
                    c->OnEvent(entry, e);
            });
    Play(Animator.Get(), "idle", true);
}

void Cockroach::OnUse()
{
    if (IsCube())
    {
        TalkWith(CubeBubble.Get(), {}, CubeBubblePosition.Get(), {0.0f, 0.0f, 1.0f});
        return;
    }
    SetActive(BubbleBig.Get(), true);
    Usable = false;
    TalkWith(Bubble.Get(), [self = engine::Handle<Cockroach>(this)] {
        if (Cockroach* c = self.Get())
        {
            // OnComplete has no branch for "no", so the idle cycle stops after that animation;
            // this idle starts it again when the talk ends.
            Play(c->Animator.Get(), "idle", false);
            c->Usable = true;
        }
    });
    Once(Animator.Get(), "no");
    Sound(soundHelper.Get(), "no");
}

bool Cockroach::OnDropObject(InventoryObjectRef obj)
{
    // Decided anew for each drop before the base class handles it: a null object or a key other
    // than "Pendant" gives false.
    DropActive = obj && obj->Key == "Pendant";
    return InteractableObject::OnDropObject(obj);
}

void Cockroach::OnDropReached(InventoryObjectRef obj)
{
    // Kept because the pendant is used up at the end of "hypnosis2", and then just when he reaches
    // the ship. After a fall into the water it remains for another try.
    _obj = obj;
    if (!_solved)
    {
        SetActive(Minigame.Get(), true);
        InteractableObject::OnUse();
        return;
    }
    Hypnosis();
}

void Cockroach::OnMinigameSovled()
{
    // Saved, so after one win a later pendant skips the panel and goes straight to Hypnosis.
    _solved = true;
    SetActive(Minigame.Get(), false);
    Hypnosis();
}

void Cockroach::CloseModal() { SetActive(Minigame.Get(), false); }

void Cockroach::Hypnosis()
{
    // No talk may replace the fall while he is under.
    Usable = false;
    const bool right = ShipRight();
    Once(Animator.Get(), "hypnosis2");
    Sound(soundHelper.Get(), right ? "hypnosis2 water" : "hypnosis2 submarine");
    Broadcast(right ? "pendulum" : "pendulum_win");
    if (IsCube())
        Sound(soundHelper.Get(), right ? "pendulum_cube" : "pendulum_cube_win");
    else
        Sound(soundHelper.Get(), right ? "pendulum_girl" : "pendulum_girl_win");
}

void Cockroach::OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e)
{
    if (entry->AnimationName() == "hypnosis2" && e.Name() == "Boat" && Ship && !ShipRight())
        Ship->DropPirate();
}

void Cockroach::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "hypnosis2")
    {
        const bool towardsShip = !ShipRight();
        if (towardsShip)
        {
            if (_obj)
                _obj->Destroy();
            _obj = nullptr;
            // Both the pendant and _gone are settled before the checkpoint, so a load from it
            // finds him aboard even though Return has not boarded him yet.
            _gone = true;
            TakeCheckpoint();
        }
        SetCollider(GetGameObject(), false);
        StartRoutine("Return", Return(towardsShip));
    }
    else if (name == "back")
    {
        // Return calls BackOnShore as well, 3.5 seconds after starting "back". Repeating it
        // changes nothing, so either may come first.
        BackOnShore();
        Play(Animator.Get(), "idle", false);
    }
    else if (name == "idle" || name == "idle_2" || name == "idle_zoidberg")
    {
        // Gives "idle_zoidberg" 10, "idle_2" 20 and "idle" 70 percent: a roll of 25 picks
        // "idle_2". None of them loops, so its completion leads back here for the next roll.
        float r = engine::Random::Range(0.0f, 100.0f);
        if (r < 10.0f)
        {
            Play(Animator.Get(), "idle_zoidberg", false);
            Sound(soundHelper.Get(), "idle_zoidberg");
        }
        else if (r < 30.0f)
        {
            Play(Animator.Get(), "idle_2", false);
            Sound(soundHelper.Get(), "idle_2");
        }
        else
        {
            Play(Animator.Get(), "idle", false);
        }
    }
}

void Cockroach::BackOnShore()
{
    Usable = true;
    SetCollider(GetGameObject(), true);
}

engine::Routine Cockroach::Return(bool towardsShip)
{
    co_await engine::WaitForSeconds(2.0);
    if (towardsShip)
    {
        BoardShip(GetGameObject(), Animator.Get(), ShipAnimator.Get(), Ship.Get());
        co_return;
    }
    AchievementsBase::Instance()->UnlockAchievement(AchievementsBase::AchievementsEnum::PIRATE_GOT_INTO_WATER_L4);
    Once(Animator.Get(), "back");
    co_await engine::WaitForSeconds(3.5);
    BackOnShore();
}

} // namespace location4
