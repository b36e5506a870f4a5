/*
 * Runs the calls of each reaction whose signal equals the one received, and lets code add
 * reactions to those read from scene data.
 */
#include "engine/sequencer/SignalReceiver.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(SignalReaction, "Engine.SignalReaction")
{
    builder.Field("signal", &SignalReaction::signal);
    builder.Field("calls", &SignalReaction::calls);
}

ENGINE_DEFINE_CLASS(SignalReceiver, "Engine.SignalReceiver") { builder.Field("reactions", &SignalReceiver::_reactions); }

bool SignalReceiver::Receive(std::string_view signal)
{
    // An inactive or disabled receiver answers false, just as when no reaction matches.
    if (!IsActiveAndEnabled())
        return false;
    bool any = false;
    // A copy: a reaction may add reactions.
    std::vector<SignalReaction> reactions = _reactions.Items();
    for (const SignalReaction& r : reactions)
        if (r.signal == signal)
        {
            // Several reactions may share a signal, so the loop goes on after a match. One added
            // by these calls first runs at the next signal.
            r.calls.Invoke();
            any = true;
        }
    return any;
}

EventList<>& SignalReceiver::AddReaction(std::string signal)
{
    if (_reactions.IsNull())
        _reactions = List<SignalReaction>::New();
    _reactions.Add({std::move(signal), {}});
    return _reactions[_reactions.Count() - 1].calls;
}

} // namespace engine
