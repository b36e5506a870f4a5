#pragma once
// Answers a signal track's markers on its object: each reaction names a signal and the calls it
// runs (a call list, see EventList.h). Reactions run in list order; a signal with no reaction is
// ignored.
//
// Scene data field: "reactions" ([{"signal": "TimelineMask", "calls": [{"target": .., "method": ..}]}]).

#include <string>
#include <string_view>

#include "engine/interface/EventList.h"
#include "engine/object/Component.h"
#include "engine/reflect/List.h"

namespace engine
{

struct SignalReaction
{
    ENGINE_STRUCT(SignalReaction)

public:
    std::string signal;
    EventList<> calls;
};

class SignalReceiver : public Component
{
    ENGINE_CLASS(SignalReceiver, Component)

public:
    // Runs the reactions to `signal`; false when there is none.
    bool Receive(std::string_view signal);
    // Adds a reaction run after those of scene data; returns its calls for listeners (valid until
    // the next reaction is added).
    EventList<>& AddReaction(std::string signal);
    size_t ReactionCount() const { return _reactions.Count(); }

private:
    List<SignalReaction> _reactions = List<SignalReaction>::New();
};

} // namespace engine
