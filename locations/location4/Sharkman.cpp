/*
 * Runs a pirate who, after one talk with the girl, is scared off his place on the next use. Clip
 * names start with a two-digit number, and OnComplete steers by it: idles alternate, the talk
 * opens into its loop, and the end of the fall starts Return. Scare waits for an event in the
 * player's own clip before he falls. He lands in the ship when it is not at the right, the reverse
 * of RoundShouldered; otherwise he drops into the water, comes back and can be scared again.
 */
#include "locations/location4/Sharkman.h"

#include <memory>

#include "core/interaction/CharacterUtils.h"
#include "core/speech/SpeechBubble.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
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

ENGINE_DEFINE_CLASS(Sharkman, "InteractableObjects.Location4.Sharkman")
{
    builder.Field("soundHelper", &Sharkman::soundHelper).DontSave();
    builder.Field("Collider", &Sharkman::Collider).DontSave();
    builder.Field("Ship", &Sharkman::Ship).DontSave();
    builder.Field("Animator", &Sharkman::Animator).DontSave();
    builder.Field("Animator2", &Sharkman::Animator2).DontSave();
    builder.Field("Bubble", &Sharkman::Bubble).DontSave();
    builder.Field("BubbleBig", &Sharkman::BubbleBig).DontSave();
    builder.Field("CubeBubble", &Sharkman::CubeBubble).DontSave();
    builder.Field("CubeBubblePosition", &Sharkman::CubeBubblePosition).DontSave();
    builder.Private("_randomDelay", &Sharkman::_randomDelay).DontSave();
    builder.Private("_gone", &Sharkman::_gone);
    builder.Private("_secondClick", &Sharkman::_secondClick);
}

bool Sharkman::ShipRight() const { return Ship && Ship->CurrentlyRight; }

void Sharkman::SetOwnCollider(bool on)
{
    if (engine::Collider2D* c = Collider.Get())
        c->SetEnabled(on);
}

void Sharkman::Start()
{
    InteractableObject::Start();
    if (_gone)
    {
        SetOwnCollider(false);
        RestAboard(GetGameObject(), Animator.Get(), Animator2.Get());
        return;
    }
    Usable = true;
    SetOwnCollider(true);
    OnCompleteOf(Animator.Get(), this, &Sharkman::OnComplete);
    OnEventOf(Animator.Get(), this, &Sharkman::OnEvent);
    // Set directly on the state because it goes on track 1; the Play calls here name no track.
    if (Animator && Animator->GetAnimationState())
        Animator->GetAnimationState()->SetAnimation(1, "00 - knot loop", true);
    Play(Animator.Get(), "01 - idle", true);
}

void Sharkman::Update()
{
    InteractableObject::Update();
    _randomDelay -= engine::Time::deltaTime();
    // Zero or less means the delay has run out, so wrapping from -10 to 0 keeps that meaning while
    // stopping the value from falling without limit.
    if (_randomDelay <= -10.0f)
        _randomDelay = 0.0f;
}

void Sharkman::OnComplete(engine::TrackEntry* entry)
{
    const std::string prefix = entry->AnimationName().substr(0, 2);
    if (prefix == "01")
    {
        // The plain idle repeats until the delay has run out. With a delay of 7, completions in
        // the first seven seconds restart "01 - idle", and the first one after that brings "02 -
        // idle_diverse".
        if (_randomDelay <= 0.0f)
        {
            Play(Animator.Get(), "02 - idle_diverse", true);
            Sound(soundHelper.Get(), "02 - idle_diverse");
        }
        else
        {
            Play(Animator.Get(), "01 - idle", true);
        }
    }
    else if (prefix == "02")
    {
        _randomDelay = engine::Random::Range(5.0f, 10.0f);
        Play(Animator.Get(), "01 - idle", true);
    }
    else if (prefix == "03")
    {
        if (engine::TrackEntry* e = Play(Animator.Get(), "04 - bubble_dialog_loop", true))
            e->SetMixDuration(0.0f);
        Sound(soundHelper.Get(), "04 - bubble_dialog_loop");
    }
    else if (prefix == "05")
    {
        // The ship's side is read as the fall ends: CurrentlyRight false gives towardsShip true,
        // and he boards.
        StartRoutine("Return", Return(!ShipRight()));
    }
    else if (prefix == "06")
    {
        SetOwnCollider(true);
        Usable = true;
    }
}

void Sharkman::OnEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    // The drop is announced from inside the fall, under the same side condition that later takes
    // him aboard.
    if (e.Name() == "Boat" && Ship && !ShipRight())
        Ship->DropPirate();
}

void Sharkman::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // Tested before the form check, so once the girl has talked to him either form scares him. The
    // cube head's talk leaves _secondClick alone and never leads to a scare by itself.
    if (_secondClick)
    {
        Scare();
        return;
    }
    if (IsCube())
    {
        TalkWith(CubeBubble.Get(), {}, CubeBubblePosition.Get(), {0.0f, 0.0f, 0.0f});
        return;
    }
    if (!p)
        return;
    p->DropPendingTarget();
    p->SetTransition(Transition::PlayerTalking);
    Broadcast("dialogue", false);
    SetActive(BubbleBig.Get(), true);
    Play(Animator.Get(), "03 - bubble_dialog_transition", false);
    TalkWith(Bubble.Get(), [self = engine::Handle<Sharkman>(this)] {
        if (Sharkman* s = self.Get())
        {
            Play(s->Animator.Get(), "01 - idle", true);
            s->Usable = true;
        }
    });
    Broadcast("idle", false);
    _secondClick = true;
}

void Sharkman::Scare()
{
    SetOwnCollider(false);
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    if (body && body->GetAnimationState())
    {
        // The listener goes on before the broadcast below, so an event early in the scare clip is
        // not missed. The box hands the lambda its own id, known only after Add returns.
        auto token = std::make_shared<uint64_t>(0);
        *token = body->GetAnimationState()->OnEvent.Add(
            [token, self = engine::Handle<Sharkman>(this), b = engine::Handle<engine::SkeletonAnimation>(body)](
                engine::TrackEntry*, const engine::SkeletonEvent& e) {
                if (e.Name() != "shark_pirat_scare" && e.Name() != "shark_start")
                    return;
                if (Sharkman* s = self.Get())
                {
                    if (engine::TrackEntry* fall = Play(s->Animator.Get(), "05 - get_scared_and_fall", false))
                        fall->SetMixDuration(0.0f);
                    // The clip is the same in both cases; the sound alone tells the water from the
                    // ship.
                    Sound(s->soundHelper.Get(), s->ShipRight() ? "05 - get_scared_and_fall"
                                                               : "05 - get_scared_and_fall_into_submarine");
                }
                // Removed after the first matching event, so either name starts one fall and the
                // other cannot restart it.
                if (engine::SkeletonAnimation* bodyNow = b.Get())
                    bodyNow->GetAnimationState()->OnEvent.Remove(*token);
            });
    }
    Broadcast("scare_shark");
    Sound(soundHelper.Get(), IsCube() ? "scare_shark_cube" : "scare_shark_girl");
    Usable = false;
}

engine::Routine Sharkman::Return(bool towardsShip)
{
    // Set ahead of the wait, so a save made in these two seconds restores him aboard.
    if (towardsShip)
        _gone = true;
    co_await engine::WaitForSeconds(2.0);
    if (towardsShip)
    {
        // His in-ship figure rests with the default mix.
        BoardShip(GetGameObject(), Animator.Get(), Animator2.Get(), Ship.Get(), false);
        co_return;
    }
    AchievementsBase::Instance()->UnlockAchievement(AchievementsBase::AchievementsEnum::PIRATE_GOT_INTO_WATER_L4);
    // The end of this clip reaches the "06" branch of OnComplete, which gives back the collider
    // and Usable that Scare switched off.
    if (engine::TrackEntry* e = Play(Animator.Get(), "06 - coming back", false))
        e->SetMixDuration(0.0f);
    Sound(soundHelper.Get(), "06 - coming back");
}

} // namespace location4
