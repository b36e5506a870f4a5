/*
 * Keeps a state's outgoing transitions as a map from transition to target id. Bad edits are logged
 * and leave the map unchanged.
 */
#include "core/fsm/FSMState.h"

#include "engine/log/Log.h"

using engine::Log;
using engine::Str;

void FSMState::AddTransition(Transition trans, StateID id)
{
    if (trans == Transition::NullTransition)
    {
        Log::Error("FSMState ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    // GetOutputState returns NullStateID for an unmapped transition, so allowing it as a target
    // would make the two cases look alike.
    if (id == StateID::NullStateID)
    {
        Log::Error("FSMState ERROR: NullStateID is not allowed for a real ID");
        return;
    }
    // With a mapping to one state present, adding the same transition to another is refused.
    // Redirecting it takes DeleteTransition first.
    if (map.count(trans))
    {
        Log::Error(Str("FSMState ERROR: State ", stateID, " already has transition ", trans,
                       "Impossible to assign to another state"));
        return;
    }
    map.emplace(trans, id);
}

void FSMState::DeleteTransition(Transition trans)
{
    if (trans == Transition::NullTransition)
    {
        Log::Error("FSMState ERROR: NullTransition is not allowed");
        return;
    }
    if (map.erase(trans) == 0)
        Log::Error(Str("FSMState ERROR: Transition ", trans, " passed to ", stateID,
                       " was not on the state's transition list"));
}

StateID FSMState::GetOutputState(Transition trans) const
{
    auto it = map.find(trans);
    return it == map.end() ? StateID::NullStateID : it->second;
}
