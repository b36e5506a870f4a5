/*
 * Runs the pirate's scene as a chain of skeleton animations: when one ends, OnComplete picks the
 * next from its name and from _step. A use takes him through a turn, an angry pose and a turn back
 * to idle, while a dropped "Spoon" takes him through the same turn into Fight and then Return.
 * Whether he boards or gets wet depends on ShipRight, which is read afresh at several points
 * because the ship may leave meanwhile. _gone carries the outcome across saves and is what
 * IsAboard reports.
 */
#include "locations/location4/Forkman.h"

#include <memory>

#include "core/interaction/CharacterUtils.h"
#include "core/speech/SpeechBubble.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location4/Conversation.h"
#include "locations/location4/MonsterHeads.h"
#include "locations/location4/PirateLanding.h"
#include "locations/location4/Portal.h"
#include "locations/location4/Ship.h"
#include "locations/location4/Skeletons.h"
#include "persistence/services/AchievementsBase.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Forkman, "InteractableObjects.Location4.Forkman")
{
    builder.Field("soundHelper", &Forkman::soundHelper).DontSave();
    builder.Field("Portal", &Forkman::Portal).DontSave();
    builder.Field("Ship", &Forkman::Ship).DontSave();
    builder.Field("Animator", &Forkman::Animator).DontSave();
    builder.Field("ShipAnimator", &Forkman::ShipAnimator).DontSave();
    builder.Field("Bubble", &Forkman::Bubble).DontSave();
    builder.Field("BubbleBig", &Forkman::BubbleBig).DontSave();
    builder.Field("CubeBubble", &Forkman::CubeBubble).DontSave();
    builder.Field("CubeBubblePosition", &Forkman::CubeBubblePosition).DontSave();
    builder.Private("_step", &Forkman::_step).DontSave();
    // Saved, unlike the other fields here, because Start needs it to put him back aboard after a
    // load.
    builder.Private("_gone", &Forkman::_gone);
    builder.Private("_spoon", &Forkman::_spoon).DontSave();
}

namespace
{
void SetGlobalBlocked(bool on)
{
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = on;
}

// A zero mix duration makes the animation cut in at once instead of blending from the previous
// one.
void PlayOnce(engine::SkeletonComponent* s, std::string_view name)
{
    if (engine::TrackEntry* e = Play(s, name, false))
        e->SetMixDuration(0.0f);
}
} // namespace

bool Forkman::ShipRight() const { return Ship && Ship->CurrentlyRight; }

void Forkman::Start()
{
    InteractableObject::Start();
    // Once aboard he is just posed there; no listeners are added, so the animation chain cannot
    // start again.
    if (_gone)
    {
        RestAboard(GetGameObject(), Animator.Get(), ShipAnimator.Get());
        return;
    }
    Usable = true;
    SetCollider(GetGameObject(), true);
    OnCompleteOf(Animator.Get(), this, &Forkman::OnComplete);
    OnEventOf(Animator.Get(), this, &Forkman::OnEvent);
    Play(Animator.Get(), "idle_1", true);
}

void Forkman::OnUse()
{
    // The cube head gets a talk at the given anchor, and the turn chain is not started.
    if (IsCube())
    {
        TalkWith(CubeBubble.Get(), {}, CubeBubblePosition.Get(), {0.0f, 0.0f, 0.0f});
        return;
    }
    Usable = false;
    if (Bubble)
        Bubble->GetGameObject()->SetActive(true);
    // "turn2" also opens the fight, so _step has to be set before it ends for OnComplete to tell
    // the two apart.
    _step = EStep::TurnToAngry;
    Play(Animator.Get(), "turn2", false);
    Sound(soundHelper.Get(), "angry");
    SetActive(BubbleBig.Get(), true);
}

bool Forkman::OnDropObject(InventoryObjectRef obj)
{
    DropActive = obj && obj->Key == "Spoon";
    return InteractableObject::OnDropObject(obj);
}

void Forkman::OnDropReached(InventoryObjectRef obj)
{
    Usable = false;
    // With the ship at the right mooring the win is saved at once: _gone is set before the
    // checkpoint, so loading it finds him aboard and the spoon used up. _spoon keeps the reference
    // so that Return can undo this. At the other mooring the spoon is left alone.
    if (ShipRight())
    {
        if (obj)
            obj->Destroy();
        _spoon = obj;
        _gone = true;
        TakeCheckpoint();
    }
    SetGlobalBlocked(true);
    _step = EStep::TurnToFight;
    Play(Animator.Get(), "turn2", false);
    Sound(soundHelper.Get(), "angry");
}

void Forkman::Fight()
{
    const bool right = ShipRight();
    PlayOnce(Animator.Get(), "fight");
    Broadcast(right ? "fork_fight_win" : "fork_fight");
    Sound(soundHelper.Get(), right ? "fight" : "fight_water");
    // For the cube head, lifting the input block is left to ListenToCube; otherwise it is lifted
    // at the end of this method.
    if (IsCube())
    {
        Sound(soundHelper.Get(), "fork_fight_cube");
        ListenToCube();
        return;
    }
    Sound(soundHelper.Get(), right ? "fork_fight_girl_win" : "fork_fight_girl");
    SetGlobalBlocked(false);
}

// Waits for the cube head's body to finish an animation on track 0, then has the spoon thrown if
// the ship is at the right mooring, or kept if not. A throw adds a second listener that answers
// the portal events.
void Forkman::ListenToCube()
{
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    // With no body to listen to, no callback would come, so the block set by OnDropReached has to
    // be lifted here.
    if (!body || !body->GetAnimationState())
    {
        SetGlobalBlocked(false);
        return;
    }
    // The token is known only once Add returns, yet the callback needs it to remove itself, so
    // both share it through a pointer. The handles let the callback notice that the pirate or the
    // body is gone.
    auto token = std::make_shared<uint64_t>(0);
    *token = body->GetAnimationState()->OnComplete.Add(
        [token, self = engine::Handle<Forkman>(this), b = engine::Handle<engine::SkeletonAnimation>(body)](
            engine::TrackEntry* entry) {
            Forkman* f = self.Get();
            engine::SkeletonAnimation* cubeBody = b.Get();
            if (entry->TrackIndex() == 0 && cubeBody)
            {
                cubeBody->GetAnimationState()->OnComplete.Remove(*token);
                if (f && f->ShipRight())
                {
                    Broadcast("spoon_throw");
                    Sound(f->soundHelper.Get(), "spoon_throw");
                    auto throwToken = std::make_shared<uint64_t>(0);
                    *throwToken = cubeBody->GetAnimationState()->OnEvent.Add(
                        [throwToken, self, b](engine::TrackEntry*, const engine::SkeletonEvent& e) {
                            Forkman* pirate = self.Get();
                            location4::Portal* portal = pirate ? pirate->Portal.Get() : nullptr;
                            if (e.Name() == "portal_IN" && portal)
                            {
                                portal->PlayBoth(portal->PortalIn);
                            }
                            else if (e.Name() == "portal_OUT")
                            {
                                // The spoon has gone through: the linked portal shows it coming
                                // out, and this listener removes itself so that a later throw is
                                // not answered twice.
                                SetGlobalBlocked(false);
                                if (portal && portal->NextPortal)
                                    portal->NextPortal->PlayBoth("spoon_goes_out");
                                if (engine::SkeletonAnimation* s = b.Get())
                                    s->GetAnimationState()->OnEvent.Remove(*throwToken);
                            }
                        });
                }
                else if (f)
                {
                    Broadcast("spoon_keep");
                    Sound(f->soundHelper.Get(), "spoon_keep");
                }
            }
            SetGlobalBlocked(false);
        });
}

void Forkman::OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e)
{
    // The ship is asked at the moment of the "Boat" event, so a ship that left during the fight
    // gets no pirate dropped into it.
    if (entry->AnimationName() == "fight" && e.Name() == "Boat" && Ship && ShipRight())
        Ship->DropPirate();
}

void Forkman::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "turn2" || name == "turn_back")
    {
        switch (_step)
        {
        case EStep::TurnToFight:
            Fight();
            break;
        case EStep::TurnToidle:
            Play(Animator.Get(), "idle_1", true);
            Usable = true;
            break;
        case EStep::TurnToAngry:
            PlayOnce(Animator.Get(), "angry2");
            Sound(soundHelper.Get(), "angry2");
            SetGlobalBlocked(false);
            Broadcast("fork_fight_try");
            Sound(soundHelper.Get(), IsCube() ? "fork_fight_try_cube" : "fork_fight_try_girl");
            break;
        }
    }
    else if (name == "angry2")
    {
        _step = EStep::TurnToidle;
        PlayOnce(Animator.Get(), "turn_back");
        Sound(soundHelper.Get(), "angry2");
    }
    else if (name == "fight")
    {
        StartRoutine("Return", Return(ShipRight()));
    }
    else if (name == "comeback")
    {
        Usable = true;
        Play(Animator.Get(), "idle_1", true);
    }
}

// Settles _gone before the wait, so a save made during those two seconds already holds the
// outcome. Then he either boards the ship or climbs out of the water, and the end of "comeback"
// makes him usable again.
engine::Routine Forkman::Return(bool towardsShip)
{
    if (towardsShip)
        _gone = true;
    else if (_gone)
    {
        // The ship left during the fight: he climbs back, so the spoon and the count must too.
        _gone = false;
        if (_spoon)
            GiveItem(_spoon);
        _spoon = nullptr;
        TakeCheckpoint();
    }
    co_await engine::WaitForSeconds(2.0);
    if (towardsShip)
    {
        BoardShip(GetGameObject(), Animator.Get(), ShipAnimator.Get(), Ship.Get());
        co_return;
    }
    AchievementsBase::Instance()->UnlockAchievement(AchievementsBase::AchievementsEnum::PIRATE_GOT_INTO_WATER_L4);
    PlayOnce(Animator.Get(), "comeback");
    Sound(soundHelper.Get(), "comeback");
}

} // namespace location4
