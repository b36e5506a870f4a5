/*
 * Exercises FSMSystem on its own with a small machine of two states that write each hook call to a
 * shared trace. The fixture builds A and B, hands them to the machine and keeps raw pointers for
 * the tests, which request transitions and then compare the trace, the current and last ids and
 * the captured log. A is added first and is therefore the starting state. Tests that look only at
 * later calls clear the trace or the log before the step they care about.
 */
#include <gtest/gtest.h>

#include "core/fsm/FSMSystem.h"
#include "engine/log/Log.h"

using engine::LogCapture;
using engine::LogLevel;

namespace
{

// One list for all states of a machine, so that the order of calls between states can be checked
// and not just the calls of each.
struct Trace
{
    std::vector<std::string> calls;
};

class TestState : public FSMState
{
public:
    // The trace is held by reference and must outlive the state. The callback is optional and runs
    // inside the entering hook.
    TestState(Trace& trace, StateID id, std::string name, std::function<void(TestState&)> onEnter = {})
        : _trace(trace), _name(std::move(name)), _onEnter(std::move(onEnter))
    {
        stateID = id;
    }
    void DoBeforeEntering() override
    {
        // The call is recorded before the callback runs, so hooks set off by a nested request come
        // after this entry. The test below is needed because calling an empty std::function
        // throws.
        _trace.calls.push_back(_name + ".enter");
        if (_onEnter)
            _onEnter(*this);
    }
    void DoBeforeLeaving() override { _trace.calls.push_back(_name + ".leave"); }
    void ClearState() override { _trace.calls.push_back(_name + ".clear"); }
    void Reason() override
    {
        _trace.calls.push_back(_name + ".reason");
        // Does nothing more unless a test has set both the target and the machine. The transition
        // happens inside this call, so the current state may be another one when it returns.
        if (reasonTo != Transition::NullTransition && machine)
            machine->PerformTransition(reasonTo);
    }
    void Act() override { _trace.calls.push_back(_name + ".act"); }

    Transition reasonTo = Transition::NullTransition;
    FSMSystem* machine = nullptr;

private:
    Trace& _trace;
    std::string _name;
    std::function<void(TestState&)> _onEnter;
};

class FSMTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEchoToStderr(false);
        // A can go to B and to itself, B only back to A. No entry covers PlayerCutscene, which
        // makes it a request that B must refuse.
        auto a = std::make_unique<TestState>(trace, StateID::PlayerIdle, "A");
        a->AddTransition(Transition::PlayerMove, StateID::PlayerMove);
        a->AddTransition(Transition::PlayerIdle, StateID::PlayerIdle);
        auto b = std::make_unique<TestState>(trace, StateID::PlayerMove, "B");
        b->AddTransition(Transition::PlayerIdle, StateID::PlayerIdle);
        // The pointers are taken before the moves below empty the unique_ptrs. They stay usable
        // because the machine owns the states for the rest of the test.
        A = a.get();
        B = b.get();
        fsm.AddState(std::move(a));
        fsm.AddState(std::move(b));
    }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    LogCapture log;
    // Declared before fsm and so destroyed after it, which keeps the states' reference to the
    // trace valid for their whole life.
    Trace trace;
    FSMSystem fsm;
    TestState* A = nullptr;
    TestState* B = nullptr;
};

TEST_F(FSMTest, FirstStateIsCurrentWithoutHooks)
{
    EXPECT_EQ(fsm.CurrentStateID(), StateID::PlayerIdle);
    EXPECT_EQ(fsm.CurrentState(), A);
    // There is no last state until a first transition has gone through.
    EXPECT_EQ(fsm.LastStateId(), StateID::NullStateID);
    EXPECT_TRUE(trace.calls.empty());
}

TEST_F(FSMTest, TransitionLeavesThenEntersAndRemembersTheLastState)
{
    fsm.PerformTransition(Transition::PlayerMove);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"A.leave", "B.enter"}));
    EXPECT_EQ(fsm.CurrentStateID(), StateID::PlayerMove);
    EXPECT_EQ(fsm.LastStateId(), StateID::PlayerIdle);
    EXPECT_EQ(fsm.CurrentState(), B);
}

TEST_F(FSMTest, RefusedRequestsLogAndChangeNothing)
{
    // Moving to B first gives LastStateId a real value, PlayerIdle, so a refusal that overwrote it
    // would show.
    fsm.PerformTransition(Transition::PlayerMove);
    trace.calls.clear();
    log.Clear();
    fsm.PerformTransition(Transition::PlayerCutscene);
    fsm.PerformTransition(Transition::NullTransition);
    EXPECT_TRUE(trace.calls.empty());
    EXPECT_EQ(fsm.CurrentStateID(), StateID::PlayerMove);
    EXPECT_EQ(fsm.LastStateId(), StateID::PlayerIdle);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text,
              "FSM ERROR: State PlayerMove does not have a target state  for transition PlayerCutscene");
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[1].text, "FSM ERROR: NullTransition is not allowed for a real transition");
}

TEST_F(FSMTest, BuildErrorsKeepTheFirstDefinition)
{
    // B2 carries the id that B already has. This state and the null one below are both dropped, so
    // the count stays at 2.
    fsm.AddState(std::make_unique<TestState>(trace, StateID::PlayerMove, "B2"));
    fsm.AddState(nullptr);
    A->AddTransition(Transition::PlayerMove, StateID::PlayerCutscene);
    A->AddTransition(Transition::NullTransition, StateID::PlayerMove);
    A->AddTransition(Transition::PlayerOut, StateID::NullStateID);
    EXPECT_EQ(fsm.States().size(), 2u);
    // The second target for PlayerMove did not replace the first.
    EXPECT_EQ(A->GetOutputState(Transition::PlayerMove), StateID::PlayerMove);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "FSM ERROR: Impossible to add state PlayerMove because state has already been added",
                  "FSM ERROR: Null reference is not allowed",
                  "FSMState ERROR: State PlayerIdle already has transition PlayerMoveImpossible to assign to another state",
                  "FSMState ERROR: NullTransition is not allowed for a real transition",
                  "FSMState ERROR: NullStateID is not allowed for a real ID"}));
}

TEST_F(FSMTest, PushClearsTheLeftStateAndSelfTransitionRunsBothHooks)
{
    // A push calls ClearState on the state being left, where PerformTransition calls
    // DoBeforeLeaving.
    fsm.PushTransition(Transition::PlayerMove);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"A.clear", "B.enter"}));
    trace.calls.clear();
    fsm.PerformTransition(Transition::PlayerIdle);
    // The first request goes from B to A, the second from A to A. The self-transition still counts
    // as a change, so the last id becomes PlayerIdle, the same as the current one.
    fsm.PerformTransition(Transition::PlayerIdle);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"B.leave", "A.enter", "A.leave", "A.enter"}));
    EXPECT_EQ(fsm.LastStateId(), StateID::PlayerIdle);
}

TEST_F(FSMTest, ActRunsOnTheStateReasonChoseAndNestedRequestsStartFromTheNewState)
{
    A->machine = &fsm;
    A->reasonTo = Transition::PlayerMove;
    fsm.CurrentState()->Reason();
    // The current state is fetched again because Reason has just moved the machine to B; a pointer
    // kept from the line above would run A's Act.
    fsm.CurrentState()->Act();
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"A.reason", "A.leave", "B.enter", "B.act"}));

    // A request made inside an entering hook starts from the state being entered.
    FSMSystem nested;
    Trace t2;
    FSMSystem* np = &nested;
    auto idle = std::make_unique<TestState>(t2, StateID::PlayerIdle, "I");
    idle->AddTransition(Transition::PlayerMove, StateID::PlayerMove);
    auto move = std::make_unique<TestState>(t2, StateID::PlayerMove, "M",
                                            [np](TestState&) { np->PerformTransition(Transition::PlayerIdle); });
    move->AddTransition(Transition::PlayerIdle, StateID::PlayerIdle);
    nested.AddState(std::move(idle));
    nested.AddState(std::move(move));
    // Entering M asks at once for PlayerIdle. Only M has an entry for it, so the machine must
    // already count M as current when the hook runs. The inner transition finishes first and the
    // outer one must not overwrite its result: current is PlayerIdle, last is PlayerMove.
    nested.PerformTransition(Transition::PlayerMove);
    EXPECT_EQ(t2.calls, (std::vector<std::string>{"I.leave", "M.enter", "M.leave", "I.enter"}));
    EXPECT_EQ(nested.CurrentStateID(), StateID::PlayerIdle);
    EXPECT_EQ(nested.LastStateId(), StateID::PlayerMove);
}

TEST_F(FSMTest, ATransitionToAStateOutsideTheMachineIsRefusedBeforeAnyChange)
{
    // A has an entry for PlayerOut, but no state with that id was added. The target must be looked
    // up before A is told to leave, or the trace would hold "A.leave".
    A->AddTransition(Transition::PlayerOut, StateID::PlayerOut);
    fsm.PerformTransition(Transition::PlayerOut);
    EXPECT_EQ(fsm.CurrentStateID(), StateID::PlayerIdle);
    EXPECT_EQ(fsm.LastStateId(), StateID::NullStateID);
    EXPECT_TRUE(trace.calls.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

} // namespace
