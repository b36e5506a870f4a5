/*
 * Switches the player between standing behind the bagpipes and in front of them, faking the order
 * by shifting the bagpipes' depth. Change goes behind; Update notices a walk starting there and
 * calls ChangeForward. For the cube the forward step interrupts that walk, so its target is
 * remembered and BackToTheWalk resumes it. Input is blocked during the steps, and each path must
 * release it again.
 */
#include "locations/location1_prime/LayerChanger.h"

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/BodyWaits.h"
#include "locations/location1_prime/Calls.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(LayerChanger, "Location1_.LayerChanger")
{
    builder.Field("Changed", &LayerChanger::Changed);
    builder.Field("Volynka", &LayerChanger::Volynka).DontSave();
    builder.Field("SoundHelper", &LayerChanger::SoundHelper).DontSave();
    builder.Private("_rememberEdge", &LayerChanger::_rememberEdge).DontSave();
    builder.Private("_rememberEdgeT", &LayerChanger::_rememberEdgeT).DontSave();
    builder.Private("_rememberMoveType", &LayerChanger::_rememberMoveType).DontSave();
    builder.Method("FlipBackEnds", &LayerChanger::FlipBackEnds);
}

void LayerChanger::Awake()
{
    // Read before Start, which may already shift the bagpipes away from this depth.
    if (engine::Transform* t = Volynka.Get())
        _volynkaRestDepth = t->localPosition().z;
}

void LayerChanger::Start()
{
    if (Changed)
        PlaceVolynka(true);
}

// The bagpipes' depth is set, not moved: their transform is saved, so a restore must not move it again.
void LayerChanger::PlaceVolynka(bool behind)
{
    if (engine::Transform* t = Volynka.Get())
    {
        engine::Vector3 p = t->localPosition();
        // Counted from the rest depth, so repeated calls do not add up: a rest of 2 gives 1 behind
        // and 2 in front, however often it is set.
        p.z = _volynkaRestDepth + (behind ? -1.0f : 0.0f);
        t->SetLocalPosition(p);
    }
}

engine::Routine LayerChanger::PlaceVolynkaLater(bool behind)
{
    co_await engine::WaitForSeconds{1.0};
    PlaceVolynka(behind);
}

void LayerChanger::Update()
{
    // Changed stays true during the whole forward step, so _goingForward is what keeps this from
    // starting the step again.
    if (Changed && !_goingForward && calls::PlayerState() == StateID::PlayerMove)
        ChangeForward();
}

// The cube's step round the bagpipes, either way.
void LayerChanger::StepRound()
{
    calls::SetGlobalBlocked(true);
    calls::Body("layer_change", true);
    calls::Sound(SoundHelper.Get(), "stand_behind_backpipes");
}

void LayerChanger::Change()
{
    if (calls::IsGirl())
    {
        PlaceVolynka(true);
        Changed = true;
        OnFlipEnds.Invoke();
        return;
    }
    StepRound();
    body::CompletionUntil(this, [](LayerChanger& l, engine::TrackEntry* e) {
        // Completions on other tracks are passed over; the wait ends only with the main body clip
        // on track 0.
        if (e->TrackIndex() != 0)
            return false;
        calls::SetGlobalBlocked(false);
        l.Changed = true;
        l.OnFlipEnds.Invoke();
        return true;
    });
    // The depth changes one second into the step, not at its start.
    StartRoutine(PlaceVolynkaLater(true));
}

void LayerChanger::ChangeForward()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (calls::IsGirl() || !p)
    {
        PlaceVolynka(false);
        Changed = false;
        return;
    }
    _goingForward = true;
    // The step takes the player out of the walk, so its goal is copied before the animation
    // begins.
    _rememberTarget = p->TargetInteractable;
    _rememberEdge = p->TargetEdge;
    _rememberEdgeT = p->TargetEdgeT;
    _rememberMoveType = p->TargetPlayerMoveType;
    StepRound();
    body::CompletionUntil(this, [](LayerChanger& l, engine::TrackEntry* e) {
        if (e->TrackIndex() != 0)
            return false;
        l.StartRoutine(l.BackToTheWalk());
        return true;
    });
    StartRoutine(PlaceVolynkaLater(false));
}

engine::Routine LayerChanger::BackToTheWalk()
{
    // The target is written back only after the player has left the animating state.
    while (calls::PlayerState() == StateID::PlayerAnimating)
        co_await engine::NextFrame{};
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->TargetInteractable = _rememberTarget;
        p->TargetEdge = _rememberEdge;
        p->TargetEdgeT = _rememberEdgeT;
        p->TargetPlayerMoveType = _rememberMoveType;
    }
    // Must be false before the walk resumes, or Update would see a walk from behind and start the
    // step once more.
    Changed = false;
    _goingForward = false;
    OnFlipEnds.Invoke();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerMove);
    // The input stays held until the resumed walk is over: the idle between the step and the walk
    // must not take a checkpoint of a walk half done.
    co_await engine::NextFrame{};
    // The frame waited above gives the transition time to take effect; otherwise this loop could
    // end before the walk had begun.
    while (calls::PlayerState() == StateID::PlayerMove)
        co_await engine::NextFrame{};
    calls::SetGlobalBlocked(false);
}

void LayerChanger::FlipBackEnds()
{
    // Marks the player as behind without the step and without touching the bagpipes.
    Changed = true;
    OnFlipEnds.Invoke();
}

} // namespace Location1_
