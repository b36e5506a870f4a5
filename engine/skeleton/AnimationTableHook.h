#pragma once
// The game's per-notice tables (start, interrupt, complete) plug into an animation state through
// this interface. The state calls a registered table synchronously for every such notice, within
// the set, queue or advance call that queued it, in notice order and before any listener hears of
// it (see AnimationState.h). A table that goes away first unregisters itself, so a state never
// calls a destroyed table.

#include <memory>
#include <vector>

namespace engine
{

class TrackEntry;

enum class AnimationTableKind
{
    Complete = 0,
    Interrupt = 1,
    Start = 2,
};

class AnimationTableHook
{
public:
    AnimationTableHook() = default;
    // A copy is a separate table: it is registered nowhere.
    AnimationTableHook(const AnimationTableHook&) {}
    AnimationTableHook& operator=(const AnimationTableHook&) { return *this; }
    virtual ~AnimationTableHook();

    virtual void HandleCall(TrackEntry* trackEntry) = 0;

    // The slots of one animation state, shared so that either side may go first.
    struct Slots
    {
        AnimationTableHook* tables[3] = {nullptr, nullptr, nullptr};
    };

private:
    friend class AnimationState;
    std::vector<std::weak_ptr<Slots>> _registeredIn;
};

} // namespace engine
