#pragma once
// The pattern of an object that owns a state machine and keeps its current state id in a saved
// field: transitions copy the outcome into that field, and the start-up builds the machine and
// restores it from the field. The owner keeps its own `Fsm` and `CurrentState` fields; these
// helpers only work on them.
//
//     void Radio::SetTransition(Transition t) { FSMOwner::SetTransition(Fsm.get(), CurrentState, t); }
//     void Radio::MakeFSM()
//     {
//         FSMOwner::MakeFSM(Fsm, CurrentState, std::make_unique<InitialState>(*this),
//                           std::make_unique<ClickOneState>(*this), std::make_unique<ClickTwoState>(*this));
//     }

#include <memory>
#include <vector>

#include "core/fsm/FSMSystem.h"

class FSMOwner
{
public:
    // What a transition writes into the owner's field.
    enum class Store
    {
        // The machine's current id after the transition (a refused transition leaves it as it was).
        MachineState,
        // The requested transition's own value, also when the current state refused it.
        Request,
    };

    // Performs t on fsm, then copies the machine's current id into currentState.
    static void SetTransition(FSMSystem* fsm, StateID& currentState, Transition t);
    // Performs t on fsm, then stores t itself in currentState (states and transitions share values).
    static void SetTransitionKeepRequest(FSMSystem* fsm, StateID& currentState, Transition t);
    // Stores t in currentTransition, then performs it: the stored value may name a refused transition.
    static void SetTransitionKeepRequest(FSMSystem* fsm, Transition& currentTransition, Transition t);

    // A new machine in fsm with the states in the given order (the first becomes current without
    // its entry hook), then the transition whose value is currentState (the first state maps each
    // id it can be restored to onto that state), then ClearState on the state now current.
    static void MakeFSM(std::unique_ptr<FSMSystem>& fsm, StateID& currentState,
                        std::vector<std::unique_ptr<FSMState>> states, Store store = Store::MachineState);

    template <class... States>
    static void MakeFSM(std::unique_ptr<FSMSystem>& fsm, StateID& currentState, std::unique_ptr<States>... states)
    {
        std::vector<std::unique_ptr<FSMState>> list;
        (list.push_back(std::move(states)), ...);
        MakeFSM(fsm, currentState, std::move(list), Store::MachineState);
    }
    template <class... States>
    static void MakeFSMKeepRequest(std::unique_ptr<FSMSystem>& fsm, StateID& currentState,
                                   std::unique_ptr<States>... states)
    {
        std::vector<std::unique_ptr<FSMState>> list;
        (list.push_back(std::move(states)), ...);
        MakeFSM(fsm, currentState, std::move(list), Store::Request);
    }

    // ClearState on the machine's current state; nothing without a machine or a state.
    static void ClearCurrentState(FSMSystem* fsm);
};
