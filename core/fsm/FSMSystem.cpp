/*
 * Holds the states and moves between them. A transition is looked up in the current state's map
 * and its target among the owned states, and only when both exist do the ids change and the hooks
 * run. Refusals are logged and change nothing.
 */
#include "core/fsm/FSMSystem.h"

#include <algorithm>

#include "engine/log/Log.h"

using engine::Log;
using engine::Str;

void FSMSystem::AddState(std::unique_ptr<FSMState> s)
{
    if (!s)
    {
        Log::Error("FSM ERROR: Null reference is not allowed");
        return;
    }
    if (states.empty())
    {
        states.push_back(std::move(s));
        // The machine owns each state through a pointer, so this raw pointer stays valid when the
        // vector grows.
        currentState = states.back().get();
        currentStateID = currentState->ID();
        return;
    }
    for (const auto& state : states)
        if (state->ID() == s->ID())
        {
            Log::Error(Str("FSM ERROR: Impossible to add state ", s->ID(), " because state has already been added"));
            return;
        }
    states.push_back(std::move(s));
}

void FSMSystem::DeleteState(StateID id)
{
    if (id == StateID::NullStateID)
    {
        Log::Error("FSM ERROR: NullStateID is not allowed for a real state");
        return;
    }
    auto it = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s->ID() == id; });
    // Erasing the current state would leave currentState pointing at freed memory.
    if (it == states.end() || it->get() == currentState)
    {
        if (it == states.end())
            Log::Error(Str("FSM ERROR: Impossible to delete state ", id, ". It was not on the list of states"));
        else
            Log::Error(Str("FSM ERROR: Impossible to delete state ", id, ". It is the current state"));
        return;
    }
    states.erase(it);
}

void FSMSystem::PerformTransition(Transition trans) { Transit(trans, false); }

void FSMSystem::PushTransition(Transition trans) { Transit(trans, true); }

void FSMSystem::Transit(Transition trans, bool push)
{
    if (trans == Transition::NullTransition)
    {
        Log::Error("FSM ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    if (!currentState)
    {
        Log::Error(Str("FSM ERROR: transition ", trans, " requested of a machine without states"));
        return;
    }
    StateID id = currentState->GetOutputState(trans);
    if (id == StateID::NullStateID)
    {
        Log::Info(Str("FSM ERROR: State ", currentStateID, " does not have a target state  for transition ", trans));
        return;
    }
    auto it = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s->ID() == id; });
    if (it == states.end())
    {
        // Refused before anything changes, so the identifiers never disagree with the current state.
        Log::Error(Str("FSM ERROR: Transition ", trans, " of state ", currentStateID, " leads to state ", id,
                       ", which is not in this machine"));
        return;
    }
    // The ids change before the hooks. Going from A to B, the leaving hook of A sees LastStateId A
    // and CurrentStateID B, while CurrentState() is still A.
    lastStateID = currentStateID;
    currentStateID = id;
    FSMState* old = currentState;
    // Taken out of the iterator before the hooks run, since a hook that adds a state could
    // invalidate the iterator.
    FSMState* next = it->get();
    if (push)
        old->ClearState();
    else
        old->DoBeforeLeaving();
    currentState = next;
    // Runs last, with the machine fully switched, so a transition requested inside this hook
    // starts from the new state.
    currentState->DoBeforeEntering();
}
