/*
 * Runs a dog's cage as a four-state machine: closed and idle, closed with a reaction, opened and
 * idle, and opened until the dog is carried back. The cage's methods request transitions, while
 * the states handle animations and the collider on entry. Track 0 holds the cage opening and the
 * dog's moves in and out, track 1 the dog inside, and track 2 the touch without a key. Start
 * rebuilds the scene from the saved transition and raises Loading, which tells the opened states
 * to leave out their live effects once.
 */
#include "locations/location3/MonsterCage.h"

#include "core/audio/SoundHelperObject.h"
#include "core/fsm/FSMOwner.h"
#include "core/inventory/InventoryObject.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/Trader.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(MonsterCage, "InteractableObjects.Location3.MonsterCage")
{
    // This and _plateTaken are the fields here without DontSave; Start restores the cage from the
    // two of them.
    builder.Field("CurrentTransition", &MonsterCage::CurrentTransition);
    builder.Field("Trader", &MonsterCage::Trader).DontSave();
    builder.Field("Animator", &MonsterCage::Animator).DontSave();
    builder.Field("Collider", &MonsterCage::Collider).DontSave();
    builder.Field("Loading", &MonsterCage::Loading).DontSave();
    builder.Field("SoundHelper", &MonsterCage::SoundHelper).DontSave();
    builder.Field("PotToHide", &MonsterCage::PotToHide).DontSave();
    builder.Private("_plateTaken", &MonsterCage::_plateTaken);
}

namespace
{
constexpr const char* kDogIdle = "dog_idle_inside";
}

namespace
{
// A cage state that goes back to the locked cage once one of its animations completes.
class ReturningState : public FSMState
{
public:
    // The listener must not outlive the state's turn, or a late completion would pull the cage
    // back to closed from another state.
    void DoBeforeLeaving() override { _listener.Remove(); }
    void Reason() override {}
    void Act() override {}

protected:
    explicit ReturningState(MonsterCage& cage) : _cage(cage) {}
    // On the first completion of `name` (on `track`, or any when below 0): `before`, then state 9.
    template <class F>
    void ReturnWhen(const char* name, int track, F before)
    {
        // Listen drops the previous subscription first, so calling this again replaces the wait.
        // The handler also captures this state, whose listener unsubscribes when the state is
        // destroyed.
        _listener.Listen(_cage.Animator.Get(), SkeletonListener::Kind::Complete, &_cage,
                         [this, name, track, before](MonsterCage& cage, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                             // With track 1 given, a completion of the same animation on track 0
                             // is ignored; with -1 either one counts.
                             if (!e || e->AnimationName() != name || (track >= 0 && e->TrackIndex() != track) ||
                                 !_listener.Active())
                                 return;
                             before(cage);
                             _listener.Remove();
                             // Comes last because leaving the state calls Remove again, which does
                             // nothing once the token is zero.
                             cage.SetTransition(Transition::ObjectInitial);
                         });
    }

    MonsterCage& _cage;
    SkeletonListener _listener;
};
} // namespace

class MonsterCage::CageClosedIdleState : public FSMState
{
public:
    explicit CageClosedIdleState(MonsterCage& cage) : _cage(cage)
    {
        stateID = StateID::ObjectInitial;
        // The cast uses a transition's number as its state id, so both enums must agree on these
        // four values. ObjectInitial maps to itself so that Start and ClearAll can request it from
        // this state.
        for (Transition t : {Transition::ObjectInitial, Transition::ObjectInteracted1, Transition::ObjectInteracted2,
                             Transition::ObjectInteracted3})
            AddTransition(t, static_cast<StateID>(t));
    }
    void DoBeforeEntering() override
    {
        _cage.Active = true;
        Enable(_cage.Collider.Get(), true);
        Play(_cage.Animator.Get(), 1, kDogIdle, true);
    }
    // The touch without the key.
    void SingleAction(bool) override
    {
        const bool cube = CubeActive();
        Call("no_key", true);
        // A track of its own lets the touch play over the dog's idle loop on track 1.
        Queue(_cage.Animator.Get(), 2, "no_key", false, NoKeyDelay(cube), 0.0f);
        Sound(_cage.SoundHelper.Get(), ByForm("touch_lock"));
        // Each touch restarts the countdown, so repeated touches postpone the clearing of track 2.
        _clearDelay = 2.0f;
        _needToClear = true;
    }
    void Reason() override
    {
        if (!_needToClear)
            return;
        // With frames of 0.5 seconds the delay runs 1.5, 1.0, 0.5, 0, and the fourth call clears
        // the track.
        _clearDelay -= engine::Time::deltaTime();
        if (_clearDelay > 0.0f)
            return;
        _needToClear = false;
        ClearTrack(_cage.Animator.Get(), 2);
    }
    void Act() override {}

    bool _needToClear = false;
    float _clearDelay = 0.0f;

private:
    MonsterCage& _cage;
};

class MonsterCage::CageClosedReactionState : public ReturningState
{
public:
    explicit CageClosedReactionState(MonsterCage& cage) : ReturningState(cage)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void DoBeforeEntering() override
    {
        // Off during the reaction; the closed idle state switches it on again when entered.
        Enable(_cage.Collider.Get(), false);
        // Although the animation loops, the first completed pass already ends this state.
        Play(_cage.Animator.Get(), 1, "dog_reaction_closed", true);
        ReturnWhen("dog_reaction_closed", 1, [](MonsterCage& c) {
            if (Location3::Trader* trader = c.Trader.Get())
                trader->SetReactionState(true);
        });
    }
};

class MonsterCage::CageOpenedIdleState : public FSMState
{
public:
    explicit CageOpenedIdleState(MonsterCage& cage) : _cage(cage)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    void DoBeforeEntering() override
    {
        Enable(_cage.Collider.Get(), true);
        _cage.Active = false;
        // On a restore, Start has already posed the open cage, so the player's gesture and the
        // opening are left out.
        if (!_cage.Loading)
        {
            Call("open_cage", true);
            engine::SkeletonAnimation* a = _cage.Animator.Get();
            // The empty entry gives the queued opening something to stand behind while its delay
            // runs.
            PlayEmpty(a, 0, 0.0f);
            Queue(a, 0, "cage_opening", false, OpeningDelay(CubeActive()), 0.0f);
        }
        _cage.Loading = false;
    }
    void Reason() override {}
    void Act() override {}

private:
    MonsterCage& _cage;
};

class MonsterCage::CageOpenedReactionState : public ReturningState
{
public:
    explicit CageOpenedReactionState(MonsterCage& cage) : ReturningState(cage)
    {
        stateID = StateID::ObjectInteracted3;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
    }
    void DoBeforeEntering() override
    {
        // On a restore, clearing the tracks would wipe out the dog_to_hills pose that Start has
        // just set.
        if (!_cage.Loading)
        {
            Enable(_cage.Collider.Get(), false);
            ClearTracks(_cage.Animator.Get());
            if (_cage._plateTaken)
                _cage.HidePot();
        }
        _cage.Loading = false;
    }
    // The dog is carried back in.
    void SingleAction(bool) override
    {
        Play(_cage.Animator.Get(), 0, "dog_to_cage", false, 0.0f);
        ReturnWhen("dog_to_cage", -1, [](MonsterCage&) {});
    }
};

void MonsterCage::Start()
{
    InteractableObject::Start();
    Fsm = std::make_unique<FSMSystem>();
    Fsm->AddState(std::make_unique<CageClosedIdleState>(*this));
    Fsm->AddState(std::make_unique<CageClosedReactionState>(*this));
    Fsm->AddState(std::make_unique<CageOpenedIdleState>(*this));
    Fsm->AddState(std::make_unique<CageOpenedReactionState>(*this));
    if (CurrentTransition == Transition::ObjectInitial)
        Fsm->PerformTransition(Transition::ObjectInitial);
    if (_plateTaken)
    {
        SetActive(PotToHide.Get(), false);
        HidePot();
    }
    engine::SkeletonAnimation* a = Animator.Get();
    // A save made during the closed reaction resumes as closed idle, since the listener that would
    // end the reaction is not saved.
    if (CurrentTransition == Transition::ObjectInitial || CurrentTransition == Transition::ObjectInteracted1)
    {
        Play(a, 1, kDogIdle, true);
        CurrentTransition = Transition::ObjectInitial;
        SetTransition(Transition::ObjectInitial);
        return;
    }
    if (CurrentTransition == Transition::ObjectInteracted2)
    {
        Play(a, 1, kDogIdle, true);
        PlayAtEnd(a, 0, "cage_opening", 0.0f);
    }
    else
        PlayAtEnd(a, 0, "dog_to_hills", 0.0f);
    // Must be set before the transition, because the entered state reads the flag and resets it.
    Loading = true;
    SetTransition(CurrentTransition);
}

void MonsterCage::SetTransition(Transition t) { FSMOwner::SetTransitionKeepRequest(Fsm.get(), CurrentTransition, t); }

void MonsterCage::Update()
{
    InteractableObject::Update();
    if (Fsm && Fsm->CurrentState())
        Fsm->CurrentState()->Reason();
}

void MonsterCage::OnUse()
{
    // Only the closed idle state answers a use; the opened reaction's SingleAction is not reached
    // from here.
    if (CurrentStateID() == StateID::ObjectInitial)
        Fsm->CurrentState()->SingleAction(true);
}

bool MonsterCage::OnDropObject(InventoryObjectRef item)
{
    // Set before the base call, so that the base handler runs with the result for this item. A
    // null item gives false.
    DropActive = item && item->Key == "Key";
    return InteractableObject::OnDropObject(item);
}

void MonsterCage::OnDropReached(InventoryObjectRef item)
{
    SetTransition(Transition::ObjectInteracted2);
    InteractableObject::OnDropReached(item);
    Sound(SoundHelper.Get(), ByForm("open"));
}

void MonsterCage::ClearAll()
{
    engine::SkeletonAnimation* a = Animator.Get();
    ResetSkeleton(a);
    Play(a, 1, kDogIdle, true);
    // The setup pose can bring the plate back, so it is hidden again after the reset.
    if (_plateTaken)
        HidePot();
    SetTransition(Transition::ObjectInitial);
}

void MonsterCage::HidePot()
{
    // Remembered in a saved field, so Start can hide the plate again after a load.
    _plateTaken = true;
    HideSlot(Animator.Get(), "plate");
}

void MonsterCage::FastAnimation(int track)
{
    engine::AnimationState* st = StateOf(Animator.Get());
    // Jumps the track's current animation to its end, which lets a state waiting for that
    // completion move on; an empty track is left alone.
    ToEnd(st ? st->GetCurrent(track) : nullptr);
}

} // namespace InteractableObjects::Location3
