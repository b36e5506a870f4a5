#pragma once
// One state of a state machine: the transitions that leave it and the hooks its machine calls.
// Derived states take their owner in the constructor, keep it, and set stateID.

#include <map>

#include "core/fsm/StateID.h"

class FSMState
{
public:
    virtual ~FSMState() = default;
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    StateID ID() const { return stateID; }

    // Maps `trans` to `id`; the first mapping of a transition stays.
    void AddTransition(Transition trans, StateID id);
    void DeleteTransition(Transition trans);
    // The mapped target, or NullStateID.
    StateID GetOutputState(Transition trans) const;

    virtual void DoBeforeEntering() {}
    virtual void DoBeforeLeaving() {}
    // A poke from the owner outside the frame loop.
    virtual void SingleAction(bool ok) {}
    // Resets or re-applies the state's look without a transition.
    virtual void ClearState() {}
    virtual void TryTransition() {}
    // Decides whether to request a transition; runs every frame before Act.
    virtual void Reason() = 0;
    // The state's per-frame work.
    virtual void Act() = 0;

protected:
    FSMState() = default;

    std::map<Transition, StateID> map;
    StateID stateID = StateID::NullStateID;
};
