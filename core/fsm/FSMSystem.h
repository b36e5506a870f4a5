#pragma once
// A finite-state machine: its states in the order they were added, the current one and the
// identifier it had before the last successful transition. It owns its states.
//
// Owners: build the machine (states with their transitions, initial state first), call ClearState
// on the initial state, then every frame CurrentState()->Reason() and then CurrentState()->Act()
// (reading CurrentState again, so Act runs on the state Reason may have switched to).

#include <memory>
#include <vector>

#include "core/fsm/FSMState.h"

class FSMSystem
{
public:
    FSMSystem() = default;

    // Takes ownership. The first state becomes current without any hook running.
    void AddState(std::unique_ptr<FSMState> s);
    void DeleteState(StateID id);
    void PerformTransition(Transition trans);
    // As PerformTransition, but the state being left gets ClearState instead of DoBeforeLeaving.
    void PushTransition(Transition trans);
    // Runs Act of the current state once.
    void ProcessCurrentState();

    StateID CurrentStateID() const { return currentStateID; }
    StateID LastStateId() const { return lastStateID; }
    FSMState* CurrentState() const { return currentState; }
    const std::vector<std::unique_ptr<FSMState>>& States() const { return states; }

private:
    void Transit(Transition trans, bool push);

    std::vector<std::unique_ptr<FSMState>> states;
    StateID currentStateID = StateID::NullStateID;
    StateID lastStateID = StateID::NullStateID;
    FSMState* currentState = nullptr;
};
