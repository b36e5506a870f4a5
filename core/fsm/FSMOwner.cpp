/*
 * Keeps an owner's saved field in step with its state machine. Transitions run on the machine and
 * the field then takes either the resulting id or the requested value. MakeFSM reads the field
 * back as a transition to restore the state.
 */
#include "core/fsm/FSMOwner.h"

#include "engine/log/Log.h"

using engine::Log;
using engine::Str;

namespace
{
// A call before the owner's start-up has no machine to ask yet.
bool HasMachine(const FSMSystem* fsm, Transition t)
{
    if (fsm)
        return true;
    Log::Error(Str("FSM ERROR: transition ", t, " requested before the state machine was built"));
    return false;
}
} // namespace

void FSMOwner::SetTransition(FSMSystem* fsm, StateID& currentState, Transition t)
{
    if (!HasMachine(fsm, t))
        return;
    fsm->PerformTransition(t);
    currentState = fsm->CurrentStateID();
}

void FSMOwner::SetTransitionKeepRequest(FSMSystem* fsm, StateID& currentState, Transition t)
{
    if (HasMachine(fsm, t))
        fsm->PerformTransition(t);
    // Stored even when no machine exists yet, so a later MakeFSM can restore the request.
    currentState = static_cast<StateID>(t);
}

void FSMOwner::SetTransitionKeepRequest(FSMSystem* fsm, Transition& currentTransition, Transition t)
{
    // Stored first, so hooks run by the transition already see the new value.
    currentTransition = t;
    if (HasMachine(fsm, t))
        fsm->PerformTransition(t);
}

void FSMOwner::MakeFSM(std::unique_ptr<FSMSystem>& fsm, StateID& currentState,
                       std::vector<std::unique_ptr<FSMState>> states, Store store)
{
    fsm = std::make_unique<FSMSystem>();
    for (auto& s : states)
        fsm->AddState(std::move(s));
    // If the first state does not map this value, it stays current, and Store::MachineState
    // overwrites the field with its id.
    const auto restore = static_cast<Transition>(currentState);
    if (store == Store::Request)
        SetTransitionKeepRequest(fsm.get(), currentState, restore);
    else
        SetTransition(fsm.get(), currentState, restore);
    ClearCurrentState(fsm.get());
}

void FSMOwner::ClearCurrentState(FSMSystem* fsm)
{
    if (fsm && fsm->CurrentState())
        fsm->CurrentState()->ClearState();
}
