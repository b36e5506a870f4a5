#pragma once
// Two handlers on one event: the first removes itself inside its first call, the second stays.
// Shows that an event reaches every handler once per raise, also one that leaves meanwhile.

#include "engine/event/Event.h"

namespace testing_support
{

struct EventProbe
{
    explicit EventProbe(engine::Event<>& event) : _event(event)
    {
        _leavingToken = _event.Add([this] {
            ++leaving;
            _event.Remove(_leavingToken);
        });
        _event.Add([this] { ++staying; });
    }
    EventProbe(const EventProbe&) = delete;
    EventProbe& operator=(const EventProbe&) = delete;

    int leaving = 0;
    int staying = 0;

private:
    engine::Event<>& _event;
    engine::Event<>::Token _leavingToken = 0;
};

} // namespace testing_support
