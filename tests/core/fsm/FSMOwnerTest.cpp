/*
 * Checks the static helpers of FSMOwner, which tie a state machine to an id or transition field
 * kept by its owner. Build fills an Owner through one of two construction variants, the recording
 * states append their hook calls to the owner's list, and the tests compare that list, the
 * machine's current id and the owner's field. The saved id has to be in the field before Build
 * runs, because construction restores from it. The variants differ in what the field holds after a
 * refusal: the machine's real id, or the value that was asked for.
 */
#include <gtest/gtest.h>

#include "core/fsm/FSMOwner.h"
#include "engine/log/Log.h"

using engine::LogCapture;

namespace
{

// An owner with three states in table order: Initial maps every restorable id onto its state.
struct Owner
{
    // Stays null until Build has run; the last test relies on that to call the helpers without a
    // machine.
    std::unique_ptr<FSMSystem> Fsm;
    StateID CurrentState = StateID::ObjectInitial;
    Transition CurrentTransition = Transition::NullTransition;
    std::vector<std::string> calls;
    // What the field held when a state was entered.
    std::vector<Transition> seenOnEnter;
};

class OwnedState : public FSMState
{
public:
    // Keeps a reference to the owner, so the owner must outlive the state and stay at its address.
    // The id is assigned in the body because stateID is inherited and cannot stand in this class's
    // initializer list.
    OwnedState(Owner& owner, StateID id, std::string name) : _owner(owner), _name(std::move(name)) { stateID = id; }
    void DoBeforeEntering() override
    {
        // Two records per entry: the order of the hook among the others, and the transition field
        // as it is at this moment, which shows whether the field was written before or after the
        // hook.
        _owner.calls.push_back(_name + ".enter");
        _owner.seenOnEnter.push_back(_owner.CurrentTransition);
    }
    void DoBeforeLeaving() override { _owner.calls.push_back(_name + ".leave"); }
    void ClearState() override { _owner.calls.push_back(_name + ".clear"); }
    void Reason() override {}
    void Act() override {}

private:
    Owner& _owner;
    std::string _name;
};

void Build(Owner& o, FSMOwner::Store store)
{
    // Initial goes in first, as the machine starts in its first state. It has no entry for
    // ObjectInitial or ObjectInteracted3, so restoring either id is refused.
    auto initial = std::make_unique<OwnedState>(o, StateID::ObjectInitial, "Initial");
    initial->AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
    initial->AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    auto one = std::make_unique<OwnedState>(o, StateID::ObjectInteracted1, "One");
    one->AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    // Two gets no transitions, so a request made while it is current is refused.
    auto two = std::make_unique<OwnedState>(o, StateID::ObjectInteracted2, "Two");
    if (store == FSMOwner::Store::Request)
        FSMOwner::MakeFSMKeepRequest(o.Fsm, o.CurrentState, std::move(initial), std::move(one), std::move(two));
    else
        FSMOwner::MakeFSM(o.Fsm, o.CurrentState, std::move(initial), std::move(one), std::move(two));
}

struct RestoreCase
{
    // The saved id is put in the owner's field before construction; machine and field are the ids
    // expected afterwards, and they differ when a refused request is kept.
    StateID saved;
    FSMOwner::Store store;
    StateID machine;
    StateID field;
    std::vector<std::string> calls;
};

class FSMOwnerTest : public ::testing::Test
{
protected:
    // The tests provoke refusals on purpose, so their messages go to the capture and not to
    // stderr. TearDown turns the echo on again because the setting is static and would carry over
    // to later tests.
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }
    LogCapture log;
};

TEST_F(FSMOwnerTest, MakeFSMRestoresTheSavedStateAndClearsIt)
{
    using S = FSMOwner::Store;
    const RestoreCase cases[] = {
        // A fresh start: the initial state refuses its own id and is cleared without being entered.
        {StateID::ObjectInitial, S::MachineState, StateID::ObjectInitial, StateID::ObjectInitial, {"Initial.clear"}},
        {StateID::ObjectInteracted1, S::MachineState, StateID::ObjectInteracted1, StateID::ObjectInteracted1,
         {"Initial.leave", "One.enter", "One.clear"}},
        {StateID::ObjectInteracted2, S::Request, StateID::ObjectInteracted2, StateID::ObjectInteracted2,
         {"Initial.leave", "Two.enter", "Two.clear"}},
        // An id the initial state cannot reach: the copying owner falls back to the machine's id,
        // the requesting owner keeps what was saved.
        {StateID::ObjectInteracted3, S::MachineState, StateID::ObjectInitial, StateID::ObjectInitial, {"Initial.clear"}},
        {StateID::ObjectInteracted3, S::Request, StateID::ObjectInitial, StateID::ObjectInteracted3, {"Initial.clear"}},
    };
    for (const RestoreCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.saved));
        // A new owner for each row, so that calls starts empty and no id is left from the row
        // before.
        Owner o;
        o.CurrentState = c.saved;
        Build(o, c.store);
        ASSERT_TRUE(o.Fsm);
        EXPECT_EQ(o.Fsm->CurrentStateID(), c.machine);
        EXPECT_EQ(o.CurrentState, c.field);
        EXPECT_EQ(o.calls, c.calls);
    }
    // One check after the loop is enough, since the capture gathers the lines of the whole test.
    // The double space belongs to the message.
    EXPECT_TRUE(log.ContainsSubstring("does not have a target state  for transition"));
}

TEST_F(FSMOwnerTest, ARefusedTransitionLeavesTheCopyButTheRequestVariantsKeepIt)
{
    Owner o;
    Build(o, FSMOwner::Store::MachineState);
    FSMOwner::SetTransition(o.Fsm.get(), o.CurrentState, Transition::ObjectInteracted1);
    EXPECT_EQ(o.CurrentState, StateID::ObjectInteracted1);
    FSMOwner::SetTransition(o.Fsm.get(), o.CurrentState, Transition::ObjectInitial); // One has no way back
    EXPECT_EQ(o.CurrentState, StateID::ObjectInteracted1);

    // The same refused request as before, but now field and machine part: the machine stays in One
    // while the field says ObjectInitial.
    FSMOwner::SetTransitionKeepRequest(o.Fsm.get(), o.CurrentState, Transition::ObjectInitial);
    EXPECT_EQ(o.Fsm->CurrentStateID(), StateID::ObjectInteracted1);
    EXPECT_EQ(o.CurrentState, StateID::ObjectInitial);

    // The transition field is written before the machine runs the hooks, which see it.
    o.seenOnEnter.clear();
    FSMOwner::SetTransitionKeepRequest(o.Fsm.get(), o.CurrentTransition, Transition::ObjectInteracted2);
    EXPECT_EQ(o.Fsm->CurrentStateID(), StateID::ObjectInteracted2);
    // Exactly one entry is expected, for Two. Had the field been written after the hooks, the
    // entry would be NullTransition, the field's starting value.
    EXPECT_EQ(o.seenOnEnter, std::vector<Transition>{Transition::ObjectInteracted2});
    FSMOwner::SetTransitionKeepRequest(o.Fsm.get(), o.CurrentTransition, Transition::ObjectInteracted3);
    EXPECT_EQ(o.CurrentTransition, Transition::ObjectInteracted3);
    EXPECT_EQ(o.Fsm->CurrentStateID(), StateID::ObjectInteracted2);
}

TEST_F(FSMOwnerTest, ATransitionBeforeTheMachineExistsIsLoggedNotACrash)
{
    Owner o;
    // With no machine there is no id to copy, so the field keeps its starting value.
    FSMOwner::SetTransition(o.Fsm.get(), o.CurrentState, Transition::ObjectInteracted1);
    EXPECT_EQ(o.CurrentState, StateID::ObjectInitial);
    FSMOwner::SetTransitionKeepRequest(o.Fsm.get(), o.CurrentState, Transition::ObjectInteracted1);
    EXPECT_EQ(o.CurrentState, StateID::ObjectInteracted1) << "the request is kept for the start-up to restore";
    // Nothing is compared for this call: coming back from it with a null machine is the check.
    FSMOwner::ClearCurrentState(nullptr);
    EXPECT_TRUE(log.ContainsSubstring("requested before the state machine was built"));
}

} // namespace
