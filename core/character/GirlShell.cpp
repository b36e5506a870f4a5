/*
 * Plays animations asked for by key on one of the player's two bodies and passes that skeleton's
 * notices back to the player. HandleAnimationCall chooses a rule and the rules start animations;
 * HandleStart, HandleInterrupt, HandleEvent and the table handlers then adjust flags or request a
 * state. CanSwitch, Around and Actioning live in the player and are shared with CubeheadShell, so
 * a flag left set here also holds back the other body. A turn is marked and armed at its start and
 * released at its end or interruption.
 */
#include "core/character/GirlShell.h"

#include "core/character/CubeheadShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerStates.h"
#include "core/movement/ToWindowMove.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(GirlShell, "GirlShell")
{
    builder.Field("JumpAnimationsToTimeWait", &GirlShell::JumpAnimationsToTimeWait).DontSave();
    builder.Protected("_moveNumeratored", &GirlShell::_moveNumeratored).DontSave();
    builder.Method("HandleTurnAroundComplete", &GirlShell::HandleTurnAroundComplete);
    builder.Method("HandlePuffOutInterrupted", &GirlShell::AllowSwitch);
    builder.Method("HandlePipboyOpenComplete", &GirlShell::OpenHintWindow);
    for (const char* name : {"HandlePipboyOutComplete", "HandleThinkingComplete"})
        builder.Method(name, &GirlShell::ReturnToIdle);
    builder.Method("HandleDeclineComplete", &GirlShell::HandleDeclineComplete);
    builder.Method("HandleLevel1_0ClickOnMeComplete", &GirlShell::HandleLevel1_0ClickOnMeComplete);
    builder.Method("HandleCopterInFall", &GirlShell::HandleCopterInFall);
    builder.Method("HandleLongIdleIntroComplete", &GirlShell::HandleLongIdleIntroComplete);
    builder.Method("HandleShortMiddleIdleComplete", &GirlShell::HandleShortMiddleIdleComplete);
    // Scene data must use exactly this spelling to bind the handler.
    builder.Method("HanldeIdleMiddleInterrupted", &GirlShell::HanldeIdleMiddleInterrupted);
    builder.Method("HandleIdleMicroStarted", &GirlShell::HandleIdleMicroStarted);
    builder.Method("HandleThinkingStarted", &GirlShell::HandleThinkingStarted);
    builder.Method("HandleIdleShortStarted", &GirlShell::HandleIdleShortStarted);
    builder.Method("HandleStairsTurnStarted", &GirlShell::HandleStairsTurnStarted);
}

void GirlShell::Start()
{
    PlayerShell::Start();
    GetTransform()->SetLocalPosition({0, 0, 0});
}

bool GirlShell::OnDropObject(InventoryObjectRef item)
{
    // In any state: the mask goes on.
    if (TakeEffect(item, {EffectType::Mask}))
        return false;
    return InteractableObject::OnDropObject(std::move(item));
}

void GirlShell::ReportMissingKey(const std::string& key) const
{
    Log::Error(Str("Girl animation dictionary doesnt contain ", key, "!"));
}

PlayerShell* GirlShell::OtherBody() const
{
    ::PlayerCharacter* p = Player();
    return p ? p->CubeHeadShell.Get() : nullptr;
}

// ---------------------------------------------------------------- key rules

void GirlShell::HandleAnimationCall(const std::string& key, bool toAnimator, float)
{
    if (!ObjectActive())
        return;
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    if (key == "move")
        MoveRule(toAnimator);
    else if (key == "turn")
        TurnRule();
    else if (key == "pip-boy")
        PipBoyRule();
    else if (key == "switch")
        SwitchRule();
    else if (key == "switched")
        PlayKey(key, false);
    else if (key == "idle")
    {
        engine::TrackEntry* current = CurrentEntry();
        if (current && !current->IsComplete() && IsTurnAnimation(current->AnimationName()))
            return;
        PlayKey("idle", true);
    }
    else if (key == "action")
    {
        if (p->Actioning)
            return;
        // Looked up before Actioning is set: HandleInterrupt clears that flag when the action
        // animation is cut off, so with no animation it would stay set and block later actions.
        if (!AnimationFor(key))
            return ReportMissingKey(key);
        p->Actioning = true;
        PlayKey(key, false);
        Request(Transition::PlayerAnimating);
    }
    else if (key == "bubble_thinking")
        PlayKey(key, true);
    else
        TableKeyRule(key, toAnimator);
}

void GirlShell::MoveRule(bool)
{
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    // The climb loop starts at once, without the leg morph that CubeheadShell plays first, and
    // this branch applies only to the walking state.
    if (p->CurrentStateID() == StateID::PlayerMove && OnLadderEdge())
    {
        PlayLooping(LadderClimb(LadderGoesDownOnCurrentEdge()));
        return;
    }
    if (p->CurrentStateID() == StateID::PlayerOut && p->playerMovingOutState)
    {
        auto* out = p->playerMovingOutState;
        ToWindowMove* exit = out->ConnectedMove.Get();
        if (exit && exit->MoveType == MoveTypes::Ladder)
        {
            // The exit's own spline is preferred, with the state's spline as the fallback. The
            // direction is worked out on that curve from _t and Direction; with neither spline the
            // climb is taken as downward.
            BezierSpline* curve = exit->OutSpline ? exit->OutSpline.Get() : out->Spline.Get();
            bool down = curve ? LadderGoesDown(*curve, out->_t, out->Direction) : true;
            PlayLooping(LadderClimb(down));
            return;
        }
    }
    std::string key = MoveKey();
    const std::string* walk = AnimationFor(key);
    if (!walk)
        return ReportMissingKey(key);
    PlayLooping(*walk);
}

void GirlShell::TurnRule()
{
    ::PlayerCharacter* p = Player();
    // With no animation playing, the turn goes ahead despite these flags, since no completion or
    // interrupt would come to clear them.
    if ((!p->CanSwitch || p->Around) && CurrentEntry())
        return;
    bool ladder = p->CurrentStateID() != StateID::PlayerIdle && OnLadderEdge();
    // Reported before MarkTurning, so a missing key leaves no turn flagged.
    if (!ladder && !AnimationFor("turn"))
        return ReportMissingKey("turn");
    MarkTurning();
    if (ladder)
    {
        Play(LadderGoesDownOnCurrentEdge() ? LadderUpToDown : LadderDownToUp, false);
        return;
    }
    PlayKey("turn", false);
    ArmTurnMove(0.4f);
}

// ---------------------------------------------------------------- skeleton notices

void GirlShell::HandleStart(engine::TrackEntry* entry)
{
    ::PlayerCharacter* p = Player();
    // Catches turns that did not come through TurnRule. The Around test keeps a turn already under
    // way from being marked and armed a second time.
    if (p && entry && IsTurnAnimation(entry->AnimationName()) && !p->Around)
    {
        MarkTurning();
        ArmTurnMove(0.4f);
    }
}

void GirlShell::HandleInterrupt(engine::TrackEntry* entry)
{
    ::PlayerCharacter* p = Player();
    if (!p || !entry)
        return;
    // A turn replaced by another animation may not reach its completion handler, so the flags are
    // released here too.
    if (IsTurnAnimation(entry->AnimationName()))
    {
        p->CanSwitch = true;
        p->Around = false;
    }
    if (entry->AnimationName() == Action)
    {
        p->Actioning = false;
        Request(Transition::PlayerIdle);
    }
}

void GirlShell::HandleEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e)
{
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    const std::string& name = e.Name();
    if (name == ControlGivenEvent)
    {
        // During an object move the state is left alone, so this event does not end the move
        // early. A notice without an entry counts as not being PipBoyOut and can still request
        // idle.
        if (p->CurrentStateID() != StateID::PlayerObjectMove && !(entry && entry->AnimationName() == PipBoyOut))
            Request(Transition::PlayerIdle);
    }
    else if (name == FlipEvent)
        p->SwitchScaling();
    else if (name == StepEvent)
    {
        if (p->IsIn({StateID::PlayerMove, StateID::PlayerOut, StateID::PlayerObjectMove}) || p->ForceSteps)
            PlayFootstep(2, 2);
    }
    else if (name == LayerEvent)
    {
        engine::Transform* t = PlayerTransform();
        engine::Vector3 local = t->localPosition();
        // A value of -1 raises local z by 5, while 0 or 1 lowers it by 5, so two events of
        // opposite sign bring the player back to the starting depth.
        local.z += e.Int() < 0 ? 5.0f : -5.0f;
        t->SetLocalPosition(local);
    }
}

// ---------------------------------------------------------------- table handlers

void GirlShell::HandleTurnAroundComplete(engine::TrackEntry*)
{
    // A turn started while walking ends through the turn-move routine instead.
    if (_moveNumeratored)
        return;
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    p->Around = false;
    p->CanSwitch = true;
    // Runs before the state is read below, so if the callback changes the state, the animation
    // follows the new one. In states other than idle and move no animation is started here.
    if (p->TurnAroundCompleteAction)
        p->TurnAroundCompleteAction();
    if (p->CurrentStateID() == StateID::PlayerIdle)
        PlayKey("idle", true);
    else if (p->CurrentStateID() == StateID::PlayerMove)
        PlayKey(MoveKey(), true);
}

void GirlShell::HandleDeclineComplete(engine::TrackEntry*)
{
    // In an object move only the animation goes back to idle; the move itself continues, so no
    // transition is requested.
    if (PlayerIn(StateID::PlayerObjectMove))
        Play(Idle, true);
    else
        Request(Transition::PlayerIdle);
}

void GirlShell::HandleLevel1_0ClickOnMeComplete(engine::TrackEntry*) { Play(Idle, true); }

void GirlShell::HandleLongIdleIntroComplete(engine::TrackEntry*)
{
    if (PlayerIn(StateID::PlayerLongIdle))
        Play(LongIdleLoop, true);
}

void GirlShell::HandleShortMiddleIdleComplete(engine::TrackEntry*)
{
    if (PlayerIn(StateID::PlayerIdle))
        Play(Idle, true);
}

void GirlShell::HanldeIdleMiddleInterrupted(engine::TrackEntry*)
{
    StopSound("idleshort1");
    StopSound("idleshort2");
}

// The sound comes a quarter of a second after this notice, so it waits in a routine while the
// handler returns at once.
void GirlShell::HandleIdleMicroStarted(engine::TrackEntry*) { StartRoutine(IdleMicro()); }

engine::Routine GirlShell::IdleMicro()
{
    co_await engine::WaitForSeconds(0.25);
    PlaySound("idlemicro", 1, 2);
}
