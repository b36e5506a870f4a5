/*
 * Takes tickets dropped on the safe and ends the location after the third. A drop is checked when
 * it is made and again when the player arrives, and then the state machine's current state decides
 * what the ticket does. The first two states play a gesture and turn the lock once it ends; the
 * next one starts the outro. When the outro's figure completes its animation, the screen fades and
 * the next scene is loaded. TicketsInserted carries the progress across a save, and Start rebuilds
 * the lock's look and state from it.
 */
#include "locations/location3/Safe.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/fsm/FSMOwner.h"
#include "core/interaction/CharacterUtils.h"
#include "core/inventory/InventoryObject.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location3/Hills.h"
#include "locations/location3/Trader.h"
#include "persistence/loading/LoadManager.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Safe, "InteractableObjects.Location3.Safe")
{
    builder.Field("Hills", &Safe::Hills).DontSave();
    builder.Field("Trader", &Safe::Trader).DontSave();
    builder.Field("Animator", &Safe::Animator).DontSave();
    builder.Field("FakeGirl", &Safe::FakeGirl).DontSave();
    builder.Field("WrongAnimations", &Safe::WrongAnimations).DontSave();
    builder.Field("ActionInProcess", &Safe::ActionInProcess).DontSave();
    builder.Field("SoundHelper", &Safe::SoundHelper).DontSave();
    builder.Field("BubbleBig", &Safe::BubbleBig).DontSave();
    // This field and TicketsInserted are the only ones here without DontSave, so they are what a
    // save keeps of the safe.
    builder.Field("CurrentTransition", &Safe::CurrentTransition);
    builder.Field("TicketsInserted", &Safe::TicketsInserted);
}

class Safe::SafeInitState : public FSMState
{
public:
    explicit SafeInitState(Safe& safe) : _safe(safe)
    {
        stateID = StateID::ObjectInitial;
        // The cast relies on each of these transitions having the same number as the state of the
        // same name. Start needs the entry back to ObjectInitial, and the direct one to
        // ObjectInteracted2 for a save with two tickets.
        for (Transition t : {Transition::ObjectInitial, Transition::ObjectInteracted1, Transition::ObjectInteracted2,
                             Transition::ObjectInteracted3})
            AddTransition(t, static_cast<StateID>(t));
    }
    void SingleAction(bool) override { _safe.Insert("lock_1", Transition::ObjectInteracted1, delay); }
    void Reason() override {}
    void Act() override {}

    // Filled in by Insert through a reference, with the length of the ticket gesture.
    float delay = 0.0f;

private:
    Safe& _safe;
};

class Safe::SafeFirstTicketState : public FSMState
{
public:
    explicit SafeFirstTicketState(Safe& safe) : _safe(safe)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    void SingleAction(bool) override { _safe.Insert("lock_2", Transition::ObjectInteracted2, delay); }
    void Reason() override {}
    void Act() override {}

    float delay = 0.0f;

private:
    Safe& _safe;
};

// The third ticket requests no transition, so the machine stays in this state while the outro
// plays.
class Safe::SafeSecondTicketState : public FSMState
{
public:
    explicit SafeSecondTicketState(Safe& safe) : _safe(safe)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    void SingleAction(bool) override { _safe.ThirdTicket(); }
    void Reason() override {}
    void Act() override {}

private:
    Safe& _safe;
};

class Safe::SafeOpenState : public FSMState
{
public:
    explicit SafeOpenState(Safe&)
    {
        stateID = StateID::ObjectInteracted3;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
    }
    void Reason() override {}
    void Act() override {}
};

// The wet ticket counts as a ticket here, so that it gets as far as OnDropReached and its refusal.
// An empty item is not a ticket.
bool Safe::IsTicket(const InventoryObjectRef& item)
{
    if (!item)
        return false;
    const std::string& k = item->Key;
    return k == "Ticket" || k == "Ticket2" || k == "Ticket3" || k == "Ticket_wet";
}

void Safe::Start()
{
    InteractableObject::Start();
    Fsm = std::make_unique<FSMSystem>();
    Fsm->AddState(std::make_unique<SafeInitState>(*this));
    Fsm->AddState(std::make_unique<SafeFirstTicketState>(*this));
    Fsm->AddState(std::make_unique<SafeSecondTicketState>(*this));
    Fsm->AddState(std::make_unique<SafeOpenState>(*this));
    if (CurrentTransition == Transition::ObjectInitial)
        Fsm->PerformTransition(Transition::ObjectInitial);
    // The look follows the tickets already taken, not the last transition asked for.
    if (TicketsInserted == 1)
    {
        PlayAtEnd(Animator.Get(), 0, "lock_1");
        SetTransition(Transition::ObjectInteracted1);
    }
    else if (TicketsInserted == 2)
    {
        PlayAtEnd(Animator.Get(), 0, "lock_2");
        // SafeInitState accepts this jump directly, so a save with two tickets need not pass
        // through the first lock step.
        SetTransition(Transition::ObjectInteracted2);
    }
}

void Safe::SetTransition(Transition t) { FSMOwner::SetTransitionKeepRequest(Fsm.get(), CurrentTransition, t); }

// The trader must exist and be in the chase, whereas a missing Hills object does not block the
// safe.
bool Safe::Reachable() const
{
    const Location3::Trader* trader = Trader.Get();
    const Location3::Hills* hills = Hills.Get();
    return trader && trader->CurrentTransition == Transition::ObjectInteracted4 && !(hills && hills->AnimationInProcess);
}

void Safe::OnMouseClick()
{
    // Worked out anew on each click, because the trader and the hills can change between clicks.
    Active = Reachable();
    InteractableObject::OnMouseClick();
}

// Using the safe without a ticket just shows the bubble; tickets come in through the drop methods.
void Safe::OnUse() { SetActive(BubbleBig.Get(), true); }

bool Safe::OnDropObject(InventoryObjectRef item)
{
    DropActive = IsTicket(item) && Reachable();
    return InteractableObject::OnDropObject(item);
}

void Safe::OnDropReached(InventoryObjectRef item)
{
    const Location3::Trader* trader = Trader.Get();
    // Repeats the test from OnDropObject, since the trader may have left the chase between the
    // drop and the player's arrival.
    if (!IsTicket(item) || !trader || trader->CurrentTransition != Transition::ObjectInteracted4)
    {
        DropActive = false;
        InteractableObject::OnDropReached(item);
        return;
    }
    const bool returning = Hills.Get() && Hills->AnimationInProcess;
    DropActive = !returning;
    if (returning)
    {
        InteractableObject::OnDropReached(item);
        return;
    }
    // Handled before Destroy and the count, so a refused ticket is neither destroyed nor counted.
    if (item->Key == "Ticket_wet")
    {
        Refuse();
        return;
    }
    item->Destroy();
    if (Fsm && Fsm->CurrentState())
        Fsm->CurrentState()->SingleAction(true);
    // The count rises at once, while the transition waits for the gesture to end. During the first
    // insertion TicketsInserted is already 1 and CurrentTransition still ObjectInitial; a save
    // made then loads with the first lock step done.
    ++TicketsInserted;
    Sound(SoundHelper.Get(), CubeActive() ? "ticket_dry_cube" : "ticket_dry");
}

void Safe::Refuse()
{
    // An empty list costs only the gesture: the refusal sound and the busy time still follow.
    if (WrongAnimations.Empty())
        engine::Log::Warning(GetGameObject()->Path() + ": the safe has no refusal gesture (WrongAnimations)");
    else
        Call(WrongAnimations[0], true);
    // Outside cube form the pieces join to "ticket_wet1_girl". Both branches are std::string so
    // that the conditional has a single type.
    Sound(SoundHelper.Get(), CubeActive() ? std::string("ticket_wet_cube") : std::string("ticket_wet") + "1" + "_girl");
    // Measures the animation now on the body's track 0, so it has to come after the gesture is
    // started.
    StartRoutine("Busy", Busy(CurrentLength(Body(), 0)));
}

engine::Routine Safe::Busy(float seconds)
{
    ActionInProcess = true;
    co_await engine::WaitForSeconds(seconds);
    ActionInProcess = false;
}

void Safe::Insert(const char* lock, Transition next, float& delay)
{
    Call(CubeActive() ? "ticket1" : "ticket2", true);
    // Read after Call, so that it is the length of the ticket gesture just started and not of the
    // animation before it.
    delay = CurrentLength(Body(), 0);
    StartRoutine("Insertion", Insertion(delay, lock, next));
}

// The lock's name is taken by value because the routine outlives the call that started it and
// needs its own copy after the wait. The lock turns and the state changes only when the gesture is
// over.
engine::Routine Safe::Insertion(float delay, std::string lock, Transition next)
{
    ActionInProcess = true;
    co_await engine::WaitForSeconds(delay);
    ActionInProcess = false;
    Play(Animator.Get(), 0, lock, false);
    SetTransition(next);
}

void Safe::ThirdTicket()
{
    if (CubeActive())
        StartRoutine("PoofThenOutro", PoofThenOutro());
    else
        Outro();
    // Nothing on this path clears the flag again, as the path ends with loading another scene.
    ActionInProcess = true;
}

// In cube form the outro starts one second after the forced poof; otherwise ThirdTicket starts it
// at once.
engine::Routine Safe::PoofThenOutro()
{
    CharacterUtils::ForcePoof();
    co_await engine::WaitForSeconds(1.0);
    Outro();
}

void Safe::Outro()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(35.0f, false);
    // The safe, the figure and the player's body start their parts in the same call to stay
    // together. Only the figure's completion leads on to the scene change.
    Play(Animator.Get(), 0, "Location_3_cutscene_outro2", false);
    Play(FakeGirl.Get(), 0, "Location_3_cutscene_outro_2_muhocopter", false, 0.0f);
    _fakeGirl.Listen(FakeGirl.Get(), SkeletonListener::Kind::Complete, this,
                     [](Safe& safe, engine::TrackEntry*, const engine::SkeletonEvent*) { safe.OnFakeGirlComplete(); });
    Play(Body(), 0, "Location_3_cutscene_outro_1", false);
    Sound(SoundHelper.Get(), "cutscene_outro");
}

void Safe::OnFakeGirlComplete()
{
    // One fade and one load, however often the figure completes.
    if (!_fakeGirl.Active())
        return;
    _fakeGirl.Remove();
    FadeInOut* fader = FadeInOut::Instance();
    // Without a fader there is no event to wait for, so the scene is loaded directly.
    if (!fader)
    {
        if (LoadManager* loader = LoadManager::Instance())
            loader->LoadScene(kNextScene, false);
        return;
    }
    // Add returns the token only after the callback has been built, so both share it through a
    // pointer. The callback unsubscribes and sets the token to 0, and a second call finds that 0
    // and returns before loading again.
    auto token = std::make_shared<engine::Event<>::Token>(0);
    *token = fader->FadedInDelegate.Add([token] {
        if (FadeInOut* f = FadeInOut::Instance())
            f->FadedInDelegate.Remove(*token);
        if (*token == 0)
            return;
        *token = 0;
        if (LoadManager* loader = LoadManager::Instance())
            loader->LoadScene(kNextScene, false);
    });
    // Started after the subscription, so the faded-in event cannot arrive before there is a
    // callback for it.
    fader->FadeIn(false, 0.0f);
}

} // namespace InteractableObjects::Location3
