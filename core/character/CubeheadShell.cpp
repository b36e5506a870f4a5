/*
 * Turns animation keys into skeleton animations, and the skeleton's notices back into player
 * state. HandleAnimationCall picks a rule by key, and the rules start animations and request state
 * transitions. The way back runs through HandleEvent at marked moments, HandleInterrupt for
 * cut-off animations, and the table handlers. The shared state lives in the player: CanSwitch,
 * Around, Actioning, MoveSpeedMultiplier and ObjectInHands. A rule that locks one of these depends
 * on a later notice to release it, so the two sides must be changed together.
 */
#include "core/character/CubeheadShell.h"

#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerStates.h"
#include "core/effects/EffectsPool.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(CubeheadShell, "CubeheadShell")
{
    builder.Protected("_moveNumeratored", &CubeheadShell::_moveNumeratored).DontSave();
    builder.Field("InHandsTransform", &CubeheadShell::InHandsTransform);
    builder.Private("_destroyNextHandsObj", &CubeheadShell::_destroyNextHandsObj).DontSave();
    builder.Method("HandleTurnAroundComplete", &CubeheadShell::HandleTurnAroundComplete);
    // Scene data binds to these strings, which may differ from the C++ names, as
    // HandlePuffOutInterrupt does from AllowSwitch; changing a string breaks its bindings.
    builder.Method("HandlePuffOutInterrupt", &CubeheadShell::AllowSwitch);
    builder.Method("HandlePipBoyOpenComplete", &CubeheadShell::OpenHintWindow);
    for (const char* name : {"HandlePipboyCloseComplete", "HandleGrabInComplete", "HandleEmotionThinkingComplete",
                             "HandleDeclineComplete"})
        builder.Method(name, &CubeheadShell::ReturnToIdle);
    builder.Method("HandleGrabOutComplete", &CubeheadShell::HandleGrabOutComplete);
    builder.Method("HandleLongIdleIntroComplete", &CubeheadShell::HandleLongIdleIntroComplete);
    builder.Method("HandleShortMiddleIdleComplete", &CubeheadShell::HandleShortMiddleIdleComplete);
    builder.Method("HandleLadderMorphingIn", &CubeheadShell::HandleLadderMorphingIn);
    builder.Method("HandleLadderMorphingOut", &CubeheadShell::HandleLadderMorphingOut);
    builder.Method("HandleLevel1_0CantGet", &CubeheadShell::HandleLevel1_0CantGet);
    builder.Method("HandleThingUpStarted", &CubeheadShell::HandleThingUpStarted);
    builder.Method("HandleThingDownStarted", &CubeheadShell::HandleThingDownStarted);
    builder.Method("HandleThinkingStarted", &CubeheadShell::HandleThinkingStarted);
    builder.Method("HandleIdleMicroStarted", &CubeheadShell::HandleIdleMicroStarted);
    builder.Method("HandleIdleShortStarted", &CubeheadShell::HandleIdleShortStarted);
    builder.Method("HandleStairsInStarted", &CubeheadShell::HandleStairsInStarted);
    builder.Method("HandleStairsStarted", &CubeheadShell::HandleStairsStarted);
    builder.Method("HandleStairsOutStarted", &CubeheadShell::HandleStairsOutStarted);
    builder.Method("HandleStairsTurnStarted", &CubeheadShell::HandleStairsTurnStarted);
    builder.Method("HandleTurnStarted", &CubeheadShell::HandleTurnStarted);
}

void CubeheadShell::Start()
{
    PlayerShell::Start();
    GetTransform()->SetLocalPosition({0, 0, 0});
    if (engine::AnimationState* state = AnimationStateOf())
        state->SetAnimation(5, Branches, true);
    ::PlayerCharacter* p = Player();
    // Hiding comes last, so the base start-up and the branches track are already done when this
    // body is shown later.
    if (p && p->CurrentPlayerState() == PlayerState::Girl)
        GetGameObject()->SetActive(false);
}

void CubeheadShell::OnMouseClick()
{
    EffectsPool* pool = EffectsPool::Instance();
    // The clearing uses up the tap, so it does not also reach the body. When DontClear holds, the
    // effects stay and the tap is handled as an ordinary one.
    if (pool && pool->HasActiveEffects() && !pool->DontClear())
    {
        pool->ClearAllEffects();
        return;
    }
    if (!Carried())
        PlayerShell::OnMouseClick();
}

bool CubeheadShell::OnDropObject(InventoryObjectRef item)
{
    if (PlayerIn(StateID::PlayerIdle) && TakeEffect(item, {EffectType::Book, EffectType::Glove, EffectType::Mask}))
        return false;
    return InteractableObject::OnDropObject(std::move(item));
}

void CubeheadShell::ReportMissingKey(const std::string& key) const
{
    Log::Error(Str("Cube animation dictionary doesnt contain ", key, "!"));
}

PlayerShell* CubeheadShell::OtherBody() const
{
    ::PlayerCharacter* p = Player();
    return p ? p->GirlShell.Get() : nullptr;
}

InventoryOnFloorObject* CubeheadShell::Carried() const
{
    ::PlayerCharacter* p = Player();
    return p ? p->ObjectInHands.Get() : nullptr;
}

// ---------------------------------------------------------------- key rules

void CubeheadShell::HandleAnimationCall(const std::string& key, bool toAnimator, float)
{
    if (!ObjectActive())
        return;
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    InventoryOnFloorObject* carried = Carried();
    bool putDown = key == "grab_out" || key == "grab_out_extra";
    // The grab branches below read their animations from the carried object, so they must not be
    // reached with empty hands.
    if ((putDown || key == "grab_in") && !carried)
    {
        Log::Warning(Str("Cube: '", key, "' asked while the hands are empty"));
        return;
    }
    if (key == "false")
        FalseRule();
    else if (key == "move")
        MoveRule(toAnimator);
    else if (putDown)
    {
        Play(key == "grab_out" ? carried->DownAnimation : carried->ExtraDownAnimation, false);
        Request(Transition::PlayerAnimating);
        if (key == "grab_out")
            carried->GrabOutStarted();
        // Kept for the swap event during this animation: when true, HandleEvent hides the object
        // there; when false, it calls HardRemoveFromHands.
        _destroyNextHandsObj = toAnimator;
    }
    else if (key == "grab_in")
    {
        Play(carried->TakeAnimation, false);
        Request(Transition::PlayerAnimating);
    }
    else if (key == "pip-close")
    {
        Request(Transition::PlayerAnimating);
        Play(PipBoyOut, false);
    }
    else if (key == "pip-boy")
        PipBoyRule();
    else if (key == "thinking")
    {
        if (p->CanSwitch && PlayKey(key, false) && toAnimator)
            Request(Transition::PlayerAnimating);
    }
    else if (key == "turn")
        TurnRule();
    else if (key == "switch")
        SwitchRule();
    else if (key == "idle")
        IdleRule();
    else if (key == "action")
        ActionRule();
    else
        TableKeyRule(key, toAnimator);
}

void CubeheadShell::FalseRule()
{
    if (!Player()->CanSwitch)
        return;
    Request(Transition::PlayerAnimating);
    if (!Carried())
        PlayKey("false", false);
}

void CubeheadShell::ActionRule()
{
    ::PlayerCharacter* p = Player();
    if (p->Actioning)
        return;
    Request(Transition::PlayerAnimating);
    if (Carried())
    {
        FalseRule();
        Request(Transition::PlayerAnimating);
        return;
    }
    // Actioning is set only on success, because it blocks further actions until a notice such as
    // HandleInterrupt clears it; a missing animation must not leave it set.
    if (PlayKey("action", false))
        p->Actioning = true;
}

void CubeheadShell::MorphLegs(const char* animation)
{
    ::PlayerCharacter* p = Player();
    // HandleLadderMorphingIn and HandleLadderMorphingOut set both values back, so the ends of the
    // two morphs must reach them. The factor is tiny but not zero: a speed of 5 becomes 0.0005.
    p->CanSwitch = false;
    p->MoveSpeedMultiplier = 0.0001f;
    Play(animation, false);
}

void CubeheadShell::MoveRule(bool toAnimator)
{
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    // A plain move call during the out morph is ignored, so it does not cut the morph short.
    // HandleLadderMorphingOut passes true for toAnimator and so gets past this test.
    engine::TrackEntry* current = CurrentEntry();
    // The legs are still changing back from the ladder.
    if (current && current->AnimationName() == LadderMorphOut && !toAnimator &&
        current->TrackTime() < current->AnimationDuration())
        return;
    // The ladder is tested before the carried object, so on a ladder edge the climb is used even
    // with full hands. A climb that already plays is left alone.
    if (OnLadderEdge())
    {
        if (!PlayingLadderClimb())
            MorphLegs(LadderMorphIn);
        return;
    }
    if (InventoryOnFloorObject* carried = Carried())
    {
        PlayLooping(carried->WalkAnimation);
        return;
    }
    // The edge is no longer a ladder but the climb still plays. The legs change back first, and
    // HandleLadderMorphingOut calls this method again for the walk if the player is not idle.
    if (PlayingLadderClimb())
    {
        MorphLegs(LadderMorphOut);
        return;
    }
    std::string key = MoveKey();
    const std::string* walk = AnimationFor(key);
    if (!walk)
        return ReportMissingKey(key);
    PlayLooping(*walk);
}

void CubeheadShell::TurnRule()
{
    ::PlayerCharacter* p = Player();
    if (Playing(LadderMorphOut) || Playing(LadderMorphIn))
        return;
    // A turn is refused while another is under way or switching is locked, but not when nothing
    // plays: with no current entry there is no animation whose end would clear the flags.
    if ((!p->CanSwitch || p->Around) && CurrentEntry())
        return;
    InventoryOnFloorObject* carried = Carried();
    bool ladder = p->CurrentStateID() != StateID::PlayerIdle && OnLadderEdge();
    // Tested before MarkTurning, so that a missing key does not leave the player marked as turning
    // with no animation to end it.
    if (!ladder && !carried && !AnimationFor("turn"))
        return ReportMissingKey("turn");
    MarkTurning();
    if (ladder)
    {
        Play(LadderTurn, false);
        return;
    }
    if (carried)
        Play(carried->TurnAnimation, false);
    else
        PlayKey("turn", false);
    ArmTurnMove(0.5f);
}

bool CubeheadShell::TurnStillPlaysForHandOver() const
{
    engine::TrackEntry* current = CurrentEntry();
    return current && IsTurnAnimation(current->AnimationName());
}

void CubeheadShell::OnTurnHandOver() { Player()->PendingTarget = false; }

void CubeheadShell::IdleRule()
{
    ::PlayerCharacter* p = Player();
    engine::TrackEntry* current = CurrentEntry();
    if (current)
    {
        const std::string& name = current->AnimationName();
        if (!current->IsComplete() && (IsTurnAnimation(name) || name.find("action") != std::string::npos))
            return;
        // Leaving a ladder goes through the leg morph first; HandleLadderMorphingOut then starts
        // idle and gives CanSwitch back.
        if (name.find("LADDER") != std::string::npos)
        {
            p->CanSwitch = false;
            Play(LadderMorphOut, false);
            return;
        }
    }
    if (InventoryOnFloorObject* carried = Carried())
        Play(carried->IdleAnimation, true);
    else
        PlayKey("idle", true);
}

// ---------------------------------------------------------------- skeleton notices

void CubeheadShell::HandleInterrupt(engine::TrackEntry* entry)
{
    ::PlayerCharacter* p = Player();
    if (!p || !entry)
        return;
    // A turn that is cut off may not reach HandleTurnAroundComplete, so its flags are released
    // here as well.
    if (IsTurnAnimation(entry->AnimationName()))
    {
        p->CanSwitch = true;
        p->Around = false;
    }
    if (!Carried() && entry->AnimationName() == Action)
    {
        p->Actioning = false;
        Request(Transition::PlayerIdle);
    }
}

void CubeheadShell::HandleEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e)
{
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    const std::string& name = e.Name();
    std::string animation = entry ? entry->AnimationName() : std::string();
    if (name == SwapEvent || name == GrabSwapEvent)
    {
        InventoryOnFloorObject* carried = Carried();
        if (!carried)
            return;
        // Lifting and setting down share these event names, so the animation's name tells them
        // apart. A name containing "GRAB_in" lifts; one with none of these fragments, or an empty
        // one when there is no entry, sets down. A new lift animation needs a matching fragment
        // here, in the same letter case.
        bool take = animation.find("GRAB_in") != std::string::npos ||
                    animation.find("grab batut") != std::string::npos ||
                    animation.find("grab empty") != std::string::npos;
        if (take)
            carried->OnInHands();
        else if (_destroyNextHandsObj)
            // It stays the carried object until the put-down completes.
            carried->GetGameObject()->SetActive(false);
        else
            p->HardRemoveFromHands();
    }
    else if (name == ControlGivenEvent)
    {
        if (animation != PipBoyOut)
            Request(Transition::PlayerIdle);
    }
    else if (name == FlipEvent)
        p->SwitchScaling();
    else if (name == StepEvent)
    {
        if (p->IsIn({StateID::PlayerMove, StateID::PlayerOut}) || p->ForceSteps)
            PlayFootstep(4, 0);
    }
}

// ---------------------------------------------------------------- table handlers

void CubeheadShell::HandleTurnAroundComplete(engine::TrackEntry*)
{
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    p->Around = false;
    p->PendingTarget = false;
    InputController* input = InputController::Instance();
    // With the input's check on and a turn move under way, CanSwitch stays as it was, and neither
    // the next animation nor TurnAroundCompleteAction is started here.
    if (input && input->CheckForTURNBug && _moveNumeratored)
        return;
    p->CanSwitch = true;
    if (p->CurrentStateID() == StateID::PlayerIdle)
        IdleRule();
    else
        MoveRule(false);
    if (p->TurnAroundCompleteAction)
        p->TurnAroundCompleteAction();
}

void CubeheadShell::HandleGrabOutComplete(engine::TrackEntry*)
{
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    // After a set-down that only hid the object, the player still points at it; this line is what
    // empties the hands.
    p->ObjectInHands = nullptr;
    if (!p->Actioning)
        Request(Transition::PlayerIdle);
    else
        ActionRule();
}

void CubeheadShell::HandleLongIdleIntroComplete(engine::TrackEntry*)
{
    // The intro may end after the player has left long idle; the loop must not then replace a
    // newer animation.
    if (PlayerIn(StateID::PlayerLongIdle))
        Play(LongIdleLoop, true);
}

void CubeheadShell::HandleShortMiddleIdleComplete(engine::TrackEntry*)
{
    if (PlayerIn(StateID::PlayerIdle))
        PlayKey("idle", true);
}

void CubeheadShell::HandleLadderMorphingIn(engine::TrackEntry*)
{
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    p->CanSwitch = true;
    p->MoveSpeedMultiplier = 1.0f;
    // The direction is read at the end of the morph, so the loop fits the edge the player is on at
    // this moment.
    Play(LadderClimb(LadderGoesDownOnCurrentEdge()), true);
}

void CubeheadShell::HandleLadderMorphingOut(engine::TrackEntry*)
{
    ::PlayerCharacter* p = Player();
    if (!p)
        return;
    p->Around = false;
    p->CanSwitch = true;
    p->MoveSpeedMultiplier = 1.0f;
    // Idle is played directly and not through IdleRule: while the current name still contains
    // "LADDER", IdleRule would start the out morph over again.
    if (p->CurrentStateID() != StateID::PlayerIdle)
        MoveRule(true);
    else
        PlayKey("idle", true);
}

void CubeheadShell::HandleLevel1_0CantGet(engine::TrackEntry*) { PlayKey("idle", true); }

void CubeheadShell::HandleThingUpStarted(engine::TrackEntry*)
{
    if (InventoryOnFloorObject* carried = Carried())
        PlaySound(carried->AudioUp);
}

void CubeheadShell::HandleThingDownStarted(engine::TrackEntry*)
{
    if (InventoryOnFloorObject* carried = Carried())
        PlaySound(carried->AudioDown);
}

void CubeheadShell::HandleStairsInStarted(engine::TrackEntry*)
{
    PlaySound(engine::Random::Range(0, 3) == 2 ? "stairs_in2" : "stairs_in1");
}

void CubeheadShell::HandleStairsOutStarted(engine::TrackEntry*)
{
    // Stops the loop that HandleStairsStarted began, so it does not run on under the closing
    // sound.
    PlayLoop("stairs", false);
    PlaySound("stairs_out");
}

void CubeheadShell::HandleStairsTurnStarted(engine::TrackEntry*)
{
    PlayLoop("stairs", false);
    PlaySound("stairs_turn");
}
