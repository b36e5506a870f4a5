/*
 * Turns the player's abstract animation requests into skeleton animations and feeds the skeleton's
 * notices back into the player. Awake joins the player's AnimationCall; a key then goes through
 * OnAnimationCall, which may first cut a form switch short, to the concrete body's
 * HandleAnimationCall. Start hooks the skeleton's notices and the three action tables, whose
 * handlers request transitions, play sounds or end a turn or a switch. The player's CanSwitch is
 * the lock they share: SwitchRule and MarkTurning clear it, and the handlers that end those
 * animations set it again. PlayerMovingState also stands still while it is false, so a path that
 * ends an animation early has to release it too.
 */
#include "core/character/PlayerShell.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerServices.h"
#include "core/character/PlayerStates.h"
#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "core/input/InputController.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(PlayerShell, "PlayerShell")
{
    builder.Field("PlayerCharacter", &PlayerShell::PlayerCharacter);
    builder.Field("Animator", &PlayerShell::Animator);
    // The key table and the three action tables are kept out of saves, while the references and
    // TurnAnimations around them are not.
    builder.Field("AnimationKeyToAnimations", &PlayerShell::AnimationKeyToAnimations).DontSave();
    builder.Field("TurnAnimations", &PlayerShell::TurnAnimations);
    builder.Field("AnimationToActionComplete", &PlayerShell::AnimationToActionComplete).DontSave();
    builder.Field("AnimationToActionInterrupt", &PlayerShell::AnimationToActionInterrupt).DontSave();
    builder.Field("AnimationToActionStart", &PlayerShell::AnimationToActionStart).DontSave();
    builder.Field("SoundHelper", &PlayerShell::SoundHelper);
    builder.Field("Collider", &PlayerShell::Collider);
    // Scene tables find handlers by these strings, so a renamed method must keep its string or the
    // tables have to change with it.
    builder.Method("HandlePuffInComplete", &PlayerShell::HandlePuffInComplete);
    builder.Method("HandlePuffOutComplete", &PlayerShell::HandlePuffOutComplete);
    builder.Method("HandleActionComplete", &PlayerShell::HandleActionComplete);
    builder.Method("HandleDarknessFearStarted", &PlayerShell::HandleDarknessFearStarted);
    builder.Method("HandleDarknessFearCompleted", &PlayerShell::HandleDarknessFearCompleted);
    builder.Method("HandleLadderTurnComplete", &PlayerShell::HandleLadderTurnComplete);
    // Both bodies end these gestures the same way.
    for (const char* name : {"HandleEmotionWinComplete", "HandleEmotionFailComplete", "HandleTakeComplete",
                             "HandleLongIdleOut"})
        builder.Method(name, &PlayerShell::ReturnToIdle);
    builder.Method("HandleDeclineStarted", &PlayerShell::HandleDeclineStarted);
    builder.Method("HandleLongIdleInStarted", &PlayerShell::HandleLongIdleInStarted);
    builder.Method("HandleLongIdleStarted", &PlayerShell::HandleLongIdleStarted);
    builder.Method("HandleLongIdleOutStarted", &PlayerShell::HandleLongIdleOutStarted);
    builder.Method("HandlePipboyInStarted", &PlayerShell::HandlePipboyInStarted);
    builder.Method("HandlePipboyOutStarted", &PlayerShell::HandlePipboyOutStarted);
    builder.Method("HandleWinStarted", &PlayerShell::HandleWinStarted);
    builder.Method("HandleFailStarted", &PlayerShell::HandleFailStarted);
    builder.Method("HandleCollectionStarted", &PlayerShell::HandleCollectionStarted);
    builder.Method("HandleTooFarStarted", &PlayerShell::HandleTooFarStarted);
}

// An item without an effect, or with one outside `kinds`, is a normal refusal and returns false
// silently. An accepted kind that this body or scene cannot serve is a set-up error, so that path
// logs before it returns false.
bool PlayerShell::TakeEffect(const InventoryObjectRef& item, std::initializer_list<EffectType> kinds)
{
    if (!item || !item->HasEffect || std::find(kinds.begin(), kinds.end(), item->EffectType) == kinds.end())
        return false;
    Effect* effect = nullptr;
    // The first component of the item's type wins; a second one of the same type is not reached.
    for (Effect* e : GetGameObject()->GetComponents<Effect>())
        if (e->TypeOfEffect == item->EffectType)
        {
            effect = e;
            break;
        }
    EffectsPool* pool = EffectsPool::Instance();
    if (!effect || !pool)
    {
        Log::Error(Str(GetGameObject()->Path(), ": the item '", item->Key, "' gives ", item->EffectType, " but ",
                       effect ? "the scene has no effects pool" : "this body has no such effect"));
        return false;
    }
    pool->AddEffect(effect);
    return true;
}

// ---------------------------------------------------------------- lifecycle

void PlayerShell::Awake()
{
    ::PlayerCharacter* p = PlayerCharacter.Get();
    // A body with no player set in its scene data takes the scene's player and stores it, so later
    // lookups find the field filled.
    if (!p)
    {
        p = ::PlayerCharacter::Instance();
        PlayerCharacter = p;
    }
    if (p)
    {
        // The callback captures a handle and resolves it at each call, so a broadcast that finds
        // no body behind it does nothing.
        engine::Handle<PlayerShell> self(this);
        _subscription = p->AnimationCall.Add([self](std::string key, bool toAnimator, float delta) {
            if (PlayerShell* s = self.Get())
                s->OnAnimationCall(key, toAnimator, delta);
        });
        // Kept apart from the public PlayerCharacter field, which can be reassigned: the token
        // belongs to the broadcast that issued it, and OnDestroy has to remove it there.
        _subscribedTo = p;
    }
    else
        Log::Error(Str(GetGameObject()->Path(), ": a player body without a player"));
    if (engine::SkeletonAnimation* skeleton = Animator.Get())
        skeleton->Initialize(false);
}

void PlayerShell::Start()
{
    InteractableObject::Start();
    // Awake has already initialised the skeleton, so a missing state here means the body has no
    // usable Animator. The early return then leaves both the callbacks and the three tables
    // unbound.
    engine::AnimationState* state = AnimationStateOf();
    if (!state)
    {
        Log::Error(Str(GetGameObject()->Path(), ": a player body without a skeleton (Animator)"));
        return;
    }
    engine::Handle<PlayerShell> self(this);
    state->OnComplete.Add([self](engine::TrackEntry* e) {
        if (PlayerShell* s = self.Get())
            s->HandleComplete(e);
    });
    state->OnEvent.Add([self](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
        if (PlayerShell* s = self.Get())
            s->HandleEvent(e, ev);
    });
    state->OnInterrupt.Add([self](engine::TrackEntry* e) {
        if (PlayerShell* s = self.Get())
            s->HandleInterrupt(e);
    });
    state->OnStart.Add([self](engine::TrackEntry* e) {
        if (PlayerShell* s = self.Get())
            s->HandleStart(e);
    });
    AnimationToActionComplete.Init(Animator.Get(), AnimationToAction::InitType::Complete);
    AnimationToActionInterrupt.Init(Animator.Get(), AnimationToAction::InitType::Interrupt);
    AnimationToActionStart.Init(Animator.Get(), AnimationToAction::InitType::Start);
}

void PlayerShell::OnDestroy()
{
    if (::PlayerCharacter* p = _subscribedTo.Get())
        p->AnimationCall.Remove(_subscription);
    _subscribedTo = nullptr;
}

// ---------------------------------------------------------------- pointer

void PlayerShell::OnMouseOn()
{
    ::PlayerCharacter* p = Player();
    if (p && p->CanSwitch)
        _mouseOn = true;
}

void PlayerShell::OnMouseClick()
{
    ::PlayerCharacter* p = Player();
    // Both conditions are needed: idle alone can coincide with a turn that still holds CanSwitch,
    // and a free switch alone is also true during an ordinary walk.
    if (p && p->CanSwitch && p->CurrentStateID() == StateID::PlayerIdle)
        p->OnWasClick();
}

void PlayerShell::SetSituativeAnimation(const std::string& name, float delay)
{
    // This bypasses the AnimationCall broadcast, so the timer is stamped by entering Animating
    // instead. That state then reads the duration of whatever track 0 plays: a 2 second animation
    // with a delay of 0.5 gives the player back once more than 2.5 seconds have passed.
    Play(name, false);
    Request(Transition::PlayerAnimating);
    // After the transition: leaving an earlier Animating state resets the delay.
    if (::PlayerCharacter* p = Player())
        p->AnimatingStateDelay = delay;
}

// ---------------------------------------------------------------- skeleton

engine::AnimationState* PlayerShell::AnimationStateOf() const
{
    engine::SkeletonAnimation* skeleton = Animator.Get();
    return skeleton ? skeleton->GetAnimationState() : nullptr;
}

engine::TrackEntry* PlayerShell::CurrentEntry() const
{
    engine::AnimationState* state = AnimationStateOf();
    return state ? state->GetCurrent(0) : nullptr;
}

std::string PlayerShell::CurrentAnimationName() const
{
    engine::TrackEntry* e = CurrentEntry();
    return e ? e->AnimationName() : std::string();
}

float PlayerShell::CurrentAnimationDuration() const
{
    engine::TrackEntry* e = CurrentEntry();
    return e ? e->AnimationDuration() : 0.0f;
}

bool PlayerShell::IsTurnAnimation(const std::string& animation) const
{
    for (const std::string& t : TurnAnimations)
        if (t == animation)
            return true;
    return false;
}

engine::TrackEntry* PlayerShell::Play(const std::string& animation, bool loop)
{
    engine::AnimationState* state = AnimationStateOf();
    return state ? state->SetAnimation(0, animation, loop) : nullptr;
}

void PlayerShell::PlayLooping(const std::string& animation)
{
    // Setting an animation that already plays would restart it from its first frame, so repeated
    // calls leave it alone. The test compares names, not the loop flag.
    if (!Playing(animation))
        Play(animation, true);
}

// The result speaks of the table only: true means the key has an animation, even when there is no
// skeleton to play it on.
bool PlayerShell::PlayKey(const std::string& key, bool loop)
{
    const std::string* animation = AnimationFor(key);
    if (!animation)
    {
        ReportMissingKey(key);
        return false;
    }
    Play(*animation, loop);
    return true;
}

void PlayerShell::PipBoyRule()
{
    // The key is checked before the transition, so a body without this animation does not put the
    // player into Animating with nothing to show for it.
    if (!AnimationFor("pip-boy"))
        return ReportMissingKey("pip-boy");
    Request(Transition::PlayerAnimating);
    PlayKey("pip-boy", false);
}

void PlayerShell::SwitchRule()
{
    // Checked before the lock is taken: the lock is released by handlers of the switch animations,
    // and without an animation none of them would run.
    if (!AnimationFor("switch"))
        return ReportMissingKey("switch");
    Player()->CanSwitch = false;
    Request(Transition::PlayerAnimating);
    PlayKey("switch", false);
}

void PlayerShell::TableKeyRule(const std::string& key, bool toAnimator)
{
    // The order of the condition matters: a missing key fails first, so no transition is requested
    // for an animation that did not start.
    if (PlayKey(key, false) && toAnimator)
        Request(Transition::PlayerAnimating);
}

// ---------------------------------------------------------------- the player

::PlayerCharacter* PlayerShell::Player() const
{
    ::PlayerCharacter* p = PlayerCharacter.Get();
    return p ? p : ::PlayerCharacter::Instance();
}

bool PlayerShell::ObjectActive() const { return GetGameObject()->ActiveInHierarchy(); }

bool PlayerShell::PlayerIn(StateID state) const
{
    ::PlayerCharacter* p = Player();
    return p && p->CurrentStateID() == state;
}

void PlayerShell::Request(::Transition t) const
{
    if (::PlayerCharacter* p = Player())
        p->SetTransition(t);
}

VerticeMovementMap* PlayerShell::CurrentMap()
{
    InputController* input = InputController::Instance();
    return input ? input->CurrentMap.Get() : nullptr;
}

Edge* PlayerShell::CurrentEdge()
{
    VerticeMovementMap* map = CurrentMap();
    return map ? map->EdgeAt(map->CurrentPlayerEdge) : nullptr;
}

bool PlayerShell::OnLadderEdge()
{
    Edge* edge = CurrentEdge();
    return edge && edge->MoveType == MoveTypes::Ladder;
}

bool PlayerShell::LadderGoesDown(const BezierSpline& curve, float t, float direction) const
{
    // Two heights decide. With y 2.0 at t and 2.1 slightly ahead the ladder rises, so the answer
    // is up; on a player with negative y scale the same heights give down. Equal heights give down
    // for an upright player and up for a mirrored one.
    float here = curve.GetPoint(t).y;
    float ahead = curve.GetPoint(t + direction * 0.01f).y;
    bool down = !(ahead > here);
    engine::Transform* pt = PlayerTransform();
    if (pt && pt->localScale().y < 0)
        down = ahead > here;
    return down;
}

bool PlayerShell::LadderGoesDownOnCurrentEdge() const
{
    VerticeMovementMap* map = CurrentMap();
    Edge* edge = CurrentEdge();
    ::PlayerCharacter* p = Player();
    // Without a map, edge, curve or player there is no slope to measure, and down is the default.
    // A player with no moving state is measured towards growing t.
    if (!map || !edge || !edge->Line || !p)
        return true;
    float direction = p->playerMovingState ? p->playerMovingState->Direction : 1.0f;
    return LadderGoesDown(*edge->Line, map->PlayerCurrentT, direction);
}

std::string PlayerShell::MoveKey() const
{
    ::PlayerCharacter* p = Player();
    // The number is the enum's own value, so reordering MoveTypes would silently point the bodies
    // at other table keys. Without a player the key is that of Long.
    return "move" + std::to_string(static_cast<int>(p ? p->MoveType : MoveTypes::Long));
}

// ---------------------------------------------------------------- sounds

void PlayerShell::PlaySound(const std::string& name, int minVariant, int maxVariant)
{
    SoundHelperObject* sound = SoundHelper.Get();
    if (!sound)
        return;
    // A maxVariant of 0, the default, asks for the plain sound; a positive one passes the variant
    // range on.
    if (maxVariant > 0)
        sound->OnSoundEvent(name, true, minVariant, maxVariant);
    else
        sound->OnSoundEvent(name, false, 0, 0);
}

void PlayerShell::PlayLoop(const std::string& name, bool on)
{
    if (SoundHelperObject* sound = SoundHelper.Get())
        sound->OnSoundLoopEvent(name, on);
}

void PlayerShell::StopSound(const std::string& name)
{
    if (SoundHelperObject* sound = SoundHelper.Get())
        sound->OnSoundStopEvent(name);
}

void PlayerShell::PlayFootstep(int homeVariants, int stairsVariants)
{
    Edge* edge = CurrentEdge();
    if (!edge)
        return;
    // Chosen by the edge under the player and not by the player's MoveType, so the sound follows
    // the graph as soon as the walk moves to another edge.
    switch (edge->MoveType)
    {
    case MoveTypes::Short:
    case MoveTypes::Sneak: PlaySound("step_home", 1, homeVariants); break;
    case MoveTypes::Long: PlaySound("step_outdoor", 1, 4); break;
    case MoveTypes::Ladder:
        if (stairsVariants > 0)
            PlaySound("step_stairs", 1, stairsVariants);
        break;
    }
}

// ---------------------------------------------------------------- routines

void PlayerShell::MarkTurning() const
{
    ::PlayerCharacter* p = Player();
    // With CanSwitch false, PlayerMovingState::Act returns at once, so the player stays in place
    // while the turn plays. Whatever ends the turn must set it back or the walk does not resume.
    p->Around = true;
    p->CanSwitch = false;
    if (p->playerMovingState)
        p->playerMovingState->_startTurnTime = engine::Time::time();
}

void PlayerShell::ArmTurnMove(float seconds)
{
    // Written on each turn, so a turn begun while standing clears the flag an earlier walking turn
    // left behind.
    _moveNumeratored = PlayerIn(StateID::PlayerMove);
    if (_moveNumeratored)
        StartRoutine(TurnMove(seconds));
}

engine::Routine PlayerShell::TurnMove(float seconds)
{
    co_await engine::WaitForSeconds(seconds);
    ::PlayerCharacter* p = Player();
    // Everything is checked again because the wait spans several frames: the player may have
    // stopped walking, or another animation may have replaced the turn. In that case the routine
    // leaves lock and animation to whoever took over.
    if (!p || !PlayerIn(StateID::PlayerMove) || !TurnStillPlaysForHandOver())
        co_return;
    // Releasing the lock lets the walking state advance along its edge again, in step with the
    // walk animation started below.
    p->CanSwitch = true;
    OnTurnHandOver();
    MoveRule(false);
    // Show the walk in this very frame.
    if (engine::SkeletonAnimation* skeleton = Animator.Get())
        skeleton->Advance(engine::Time::deltaTime());
}

engine::Routine PlayerShell::DarknessFear()
{
    // Waiting for the end of the frame lets this frame's own position writes come first, so they
    // do not overwrite the new depth.
    co_await engine::WaitForEndOfFrame();
    SetPlayerWorldZ(-9.5f);
}

// ---------------------------------------------------------------- shared handlers

void PlayerShell::HandlePuffInComplete(engine::TrackEntry*)
{
    PlayerShell* other = OtherBody();
    if (!other)
    {
        Log::Error(Str(GetGameObject()->Path(), ": the form switch has no other body to show"));
        return;
    }
    // The other body must be active before it gets the key, since an inactive body ignores it.
    // OnPuff runs while both objects are active, and this one goes dark afterwards. The key is
    // handed over directly, not broadcast.
    other->GetGameObject()->SetActive(true);
    OnPuff.Invoke();
    GetGameObject()->SetActive(false);
    other->HandleAnimationCall("switched", false, 0.0f);
}

// A gesture asked for while the old body still shows (a trap's fall, a take) would replace the
// switch's first half, whose completion shows the new body and frees the switch: the form and the
// shown body would disagree for good and the player could not switch again. The new body shows at
// once and answers instead; the second half already frees the switch when it is interrupted.
void PlayerShell::OnAnimationCall(const std::string& key, bool toAnimator, float deltaAnim)
{
    // The two switch keys belong to the switch itself and must not end it. For other keys, a
    // returned body is called by hand when its token is lower: with tokens 3 for the new body and
    // 5 for this one, the broadcast passed it while it was still inactive. With 7 instead of 3 it
    // is yet to be reached, and a call here would play the gesture twice.
    PlayerShell* body = key == "switch" || key == "switched" ? nullptr : EndSwitchFirstHalf();
    if (!body)
        return HandleAnimationCall(key, toAnimator, deltaAnim);
    // The new body's own subscription answers when it comes later in this broadcast.
    if (body->_subscribedTo.Get() != _subscribedTo.Get() || body->_subscription < _subscription)
        body->HandleAnimationCall(key, toAnimator, deltaAnim);
}

PlayerShell* PlayerShell::EndSwitchFirstHalf()
{
    ::PlayerCharacter* p = Player();
    // A held lock alone is not proof of a switch, because a turn holds it too. The proof is the
    // comparison below: the player's form already names one body while the other, this one, still
    // shows.
    if (!p || p->CanSwitch || !ObjectActive())
        return nullptr;
    PlayerShell* formBody = p->CurrentPlayerState() == ::PlayerState::CubeHead
                                ? static_cast<PlayerShell*>(p->CubeHeadShell.Get())
                                : static_cast<PlayerShell*>(p->GirlShell.Get());
    if (!formBody || formBody == this)
        return nullptr;
    Log::Info(Str(GetGameObject()->Path(), ": the form switch ends at once for a gesture"));
    // The old body's puff must not complete later, when it shows again.
    if (const std::string* idle = AnimationFor("idle"))
        Play(*idle, true);
    // The same hand-over as in HandlePuffInComplete, but without "switched": the appearing
    // animation is skipped because the gesture plays in its place.
    formBody->GetGameObject()->SetActive(true);
    OnPuff.Invoke();
    GetGameObject()->SetActive(false);
    // Freed before the transition, because entering idle broadcasts "idle" or "turn" again. That
    // nested call must find the switch finished and the new body active, or it would try to end
    // the switch a second time.
    p->CanSwitch = true;
    if (p->CurrentStateID() == StateID::PlayerAnimating)
        p->SetTransition(Transition::PlayerIdle);
    return formBody;
}

void PlayerShell::HandlePuffOutComplete(engine::TrackEntry*)
{
    // A click on the body needs both a free lock and the idle state, so this is the point where a
    // new switch becomes possible.
    if (::PlayerCharacter* p = Player())
        p->CanSwitch = true;
    Request(Transition::PlayerIdle);
}

void PlayerShell::HandleActionComplete(engine::TrackEntry*)
{
    if (::PlayerCharacter* p = Player())
        p->Actioning = false;
    Request(Transition::PlayerIdle);
}

void PlayerShell::ReturnToIdle(engine::TrackEntry*) { Request(Transition::PlayerIdle); }

void PlayerShell::OpenHintWindow(engine::TrackEntry*) { PlayerServices::Call(PlayerServices::OpenHint()); }

void PlayerShell::HandleDarknessFearStarted(engine::TrackEntry*) { StartRoutine(DarknessFear()); }

void PlayerShell::HandleDarknessFearCompleted(engine::TrackEntry*) { SetPlayerWorldZ(-1.0f); }

engine::Transform* PlayerShell::PlayerTransform() const
{
    ::PlayerCharacter* p = Player();
    if (!p)
        return nullptr;
    // A Transform given on the player takes precedence over the one of its own object.
    return p->Transform ? p->Transform.Get() : p->GetTransform();
}

void PlayerShell::SetPlayerWorldZ(float z) const
{
    if (engine::Transform* t = PlayerTransform())
    {
        engine::Vector3 pos = t->position();
        t->SetPosition({pos.x, pos.y, z});
    }
}

void PlayerShell::AllowSwitch(engine::TrackEntry*)
{
    if (::PlayerCharacter* p = Player())
        p->CanSwitch = true;
}

void PlayerShell::HandleLadderTurnComplete(engine::TrackEntry*)
{
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    // Clearing Around and the lock lets the walking state move again. The climb direction is
    // worked out now, not when the turn began, so it matches the direction the walk has at this
    // moment.
    p->Around = false;
    p->CanSwitch = true;
    p->PendingTarget = false;
    Play(LadderClimb(LadderGoesDownOnCurrentEdge()), true);
}

void PlayerShell::HandleLongIdleOutStarted(engine::TrackEntry*)
{
    // HandleLongIdleStarted switched this loop on; it has to be stopped here, as the closing sound
    // does not replace it.
    PlayLoop("idlelong", false);
    PlaySound("idlelong_out");
}
