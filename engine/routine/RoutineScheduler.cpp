/*
 * Runs coroutines one step at a time. Start adopts a coroutine and runs its first step; each wait
 * it suspends on is written into its RoutineState, and the frame, fixed and end-of-frame passes
 * call Resume on states whose wait is over. Finish destroys the coroutine and resumes the parents
 * that awaited it. Awaiters carry no scheduler, so they reach it through s_active, which Start and
 * the frame pass set. Finished states stay in _routines, marked done, until Sweep erases them.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine
{
namespace
{
RoutineScheduler* s_active = nullptr;

std::string Describe(const RoutineState& s)
{
    std::string where = "engine";
    if (s.hasOwner)
    {
        const Component* c = s.owner.Get();
        where = c ? Str(c->GetClass().FullName(), " on '", c->Name(), "'") : std::string("a destroyed component");
    }
    return Str("routine '", s.name.empty() ? std::string("(unnamed)") : s.name, "' of ", where);
}
} // namespace

namespace detail
{
// Called while the coroutine is suspending. A coroutine that no scheduler has adopted has no
// state, and its wait is not recorded.
void SuspendOn(Routine::CoroHandle h, RoutineWait wait, double until, std::function<bool()> predicate)
{
    RoutineState* s = h.promise().state;
    if (!s)
        return;
    s->wait = wait;
    s->until = until;
    s->predicate = std::move(predicate);
    if (s_active)
        s_active->NoteSuspend(*s);
}
double NowScaled() { return s_active ? s_active->Time().time : 0.0; }
double NowUnscaled() { return s_active ? s_active->Time().unscaledTime : 0.0; }
} // namespace detail

const std::string& RoutineHandle::Name() const
{
    static const std::string empty;
    return _state ? _state->name : empty;
}

void RoutineHandle::Awaiter::await_suspend(Routine::CoroHandle h)
{
    RoutineState* s = h.promise().state;
    if (!s)
        return;
    // Finish resumes a waiter only if its wait is Child and its child is the routine that ended,
    // so both are set along with the waiters entry. That entry is weak and does not keep the
    // parent alive.
    detail::SuspendOn(h, RoutineWait::Child);
    s->child = target;
    target->waiters.push_back(s->self);
}

// Returning false makes the parent go on at once instead of suspending.
bool Routine::ChildAwaiter::await_suspend(CoroHandle parent)
{
    RoutineState* p = parent.promise().state;
    if (!p || !s_active)
        return false;
    Component* owner = p->hasOwner ? p->owner.Get() : nullptr;
    if (p->hasOwner && !owner)
        return false;
    CoroHandle c = child;
    // Ownership passes to the scheduler here; left set, the handle would be destroyed a second
    // time by ~ChildAwaiter.
    child = {};
    RoutineHandle h = s_active->Start(owner, p->name, c);
    // A child that ended within its first step has already gone through its waiters, so a parent
    // added now would never be resumed.
    if (!h.IsRunning())
        return false;
    detail::SuspendOn(parent, RoutineWait::Child);
    p->child = h.State();
    h.State()->waiters.push_back(p->self);
    return true;
}

RoutineScheduler::~RoutineScheduler()
{
    StopEverything();
    if (s_active == this)
        s_active = nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, std::string_view name, Routine::CoroHandle coro)
{
    if (!coro)
        return {};
    s_active = this;
    auto s = std::make_shared<RoutineState>();
    s->coro = coro;
    s->owner = owner;
    s->hasOwner = owner != nullptr;
    s->name = std::string(name);
    s->self = s;
    // Must be set before the first step, because the awaiters find the state through the promise.
    // The pointer is raw; _routines and the handles own the state.
    coro.promise().state = s.get();
    _routines.push_back(s);
    _byOwner[owner].push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

void RoutineScheduler::NoteSuspend(RoutineState& s)
{
    // A routine that suspends during frame 10 gets 11, so the same frame's pass cannot resume it
    // twice. Outside a frame, the current count is already enough.
    s.resumeFrom = _time.inFrame ? _time.frameCount + 1 : _time.frameCount;
    s.suspendedEndPass = _endPass;
    s.suspendedFixedPass = _fixedPass;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s)
{
    if (s->done || s->running)
        return;
    // A stopped routine, or one whose owner is gone, ends here without running another step.
    if (s->stopRequested || (s->hasOwner && !s->owner))
    {
        Finish(s);
        return;
    }
    // Steps nest: one can start a routine or finish another whose parent then resumes. The outer
    // routine is put back afterwards.
    RoutineState* previous = _current;
    _current = s.get();
    s->running = true;
    // Cleared before the step, since the step's next co_await writes its new wait into these same
    // fields.
    s->wait = RoutineWait::None;
    s->predicate = nullptr;
    s->coro.resume();
    s->running = false;
    _current = previous;
    // A stop requested during the step takes effect now that the coroutine is suspended again; it
    // cannot be destroyed while it runs.
    if (s->coro.done() || s->stopRequested)
        Finish(s);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s)
{
    if (s->done)
        return;
    // Set first, so that a Stop or Finish reached from the cleanup below returns early.
    s->done = true;
    if (s->coro)
    {
        // The error lives in the promise, so it must be read before destroy() frees it.
        if (auto error = s->coro.promise().error)
        {
            try
            {
                std::rethrow_exception(error);
            }
            catch (const std::exception& e)
            {
                Log::Error(Str("Exception in ", Describe(*s), ": ", e.what()));
            }
            catch (...)
            {
                Log::Error(Str("Exception in ", Describe(*s)));
            }
        }
        s->coro.destroy();
        s->coro = {};
    }
    s->predicate = nullptr;
    s->child.reset();
    auto it = _byOwner.find(s->hasOwner ? s->owner.Get() : nullptr);
    if (it == _byOwner.end() && s->hasOwner)
    {
        // The owner is gone: find the entry by scanning (rare).
        for (auto i = _byOwner.begin(); i != _byOwner.end(); ++i)
            if (std::find(i->second.begin(), i->second.end(), s) != i->second.end())
            {
                it = i;
                break;
            }
    }
    if (it != _byOwner.end())
    {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), s), list.end());
        if (list.empty())
            _byOwner.erase(it);
    }
    ++_finishedSinceSweep;
    // Parents waiting for this routine go on at once.
    std::vector<std::weak_ptr<RoutineState>> waiters = std::move(s->waiters);
    for (const auto& w : waiters)
    {
        auto parent = w.lock();
        // Parents that were stopped, or no longer wait for this very routine, are passed over.
        if (parent && parent->wait == RoutineWait::Child && parent->child == s && !parent->done &&
            !parent->stopRequested)
        {
            parent->child.reset();
            Resume(parent);
        }
    }
    // Erasing would shift the entries under a pass that walks _routines by index, so while
    // _inPhase is set the sweep is left to the end of that pass. Otherwise the 65th finished
    // routine triggers it.
    if (!_inPhase && _finishedSinceSweep > 64)
        Sweep();
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s)
{
    if (!s || s->done)
        return;
    s->stopRequested = true;
    // A routine that stops itself is still running; it is only flagged, and Resume finishes it
    // once the step returns.
    if (!s->running)
        Finish(s);
}

void RoutineScheduler::StopByName(const Component* owner, std::string_view name)
{
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end())
        return;
    // Works on a copy, because Finish removes entries from the owner's list.
    std::vector<std::shared_ptr<RoutineState>> matching;
    for (const auto& s : it->second)
        if (s->name == name)
        {
            // Every match is flagged before one is finished. A child runs under its parent's name,
            // so both match, and finishing the child would otherwise resume the parent for another
            // step.
            s->stopRequested = true;
            matching.push_back(s);
        }
    for (const auto& s : matching)
        Stop(s);
}

// A null owner selects the engine-level routines, which are kept under the null key.
void RoutineScheduler::StopAll(const Component* owner)
{
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end())
        return;
    std::vector<std::shared_ptr<RoutineState>> all = it->second;
    for (const auto& s : all)
        s->stopRequested = true;
    for (const auto& s : all)
        Stop(s);
}

void RoutineScheduler::StopEverything()
{
    std::vector<std::shared_ptr<RoutineState>> all = _routines;
    for (const auto& s : all)
        s->stopRequested = true;
    // Running routines keep their flag and are finished by Resume when their step returns.
    for (const auto& s : all)
        if (!s->running)
            Finish(s);
    Sweep();
}

void RoutineScheduler::ResumeFrameWaits(uint64_t frame)
{
    s_active = this;
    bool outer = !_inPhase;
    _inPhase = true;
    // Goes by index and rereads the size, because a resumed step may start routines and grow the
    // vector. The shared_ptr copy keeps the state alive meanwhile.
    for (size_t i = 0; i < _routines.size(); ++i)
    {
        std::shared_ptr<RoutineState> s = _routines[i];
        if (s->done || s->running || frame < s->resumeFrom)
            continue;
        bool ready = false;
        switch (s->wait)
        {
        case RoutineWait::NextFrame:
            ready = true;
            break;
        case RoutineWait::Seconds:
            // The small margin absorbs rounding: with an end of 2.0, a time of 1.9999999995 counts
            // as reached.
            ready = _time.time + 1e-9 >= s->until;
            break;
        case RoutineWait::Realtime:
            ready = _time.unscaledTime + 1e-9 >= s->until;
            break;
        case RoutineWait::Until:
            ready = !s->predicate || s->predicate();
            break;
        case RoutineWait::While:
            ready = !s->predicate || !s->predicate();
            break;
        // Child waits are resumed by Finish, and fixed and end-of-frame waits by their own passes.
        default:
            break;
        }
        if (ready)
            Resume(s);
    }
    if (outer)
    {
        _inPhase = false;
        Sweep();
    }
}

void RoutineScheduler::ResumeFixedWaits()
{
    // The counter moves on before the loop. A wait stamped 1 is resumed by pass 1; if that step
    // waits again it is stamped 2 and is left for the next pass.
    uint64_t pass = _fixedPass++;
    for (size_t i = 0; i < _routines.size(); ++i)
    {
        std::shared_ptr<RoutineState> s = _routines[i];
        if (!s->done && !s->running && s->wait == RoutineWait::FixedUpdate && s->suspendedFixedPass <= pass)
            Resume(s);
    }
}

void RoutineScheduler::ResumeEndOfFrameWaits()
{
    // Numbered like the fixed passes, so a routine that waits for the end of frame in a loop runs
    // once per pass.
    uint64_t pass = _endPass++;
    bool outer = !_inPhase;
    _inPhase = true;
    for (size_t i = 0; i < _routines.size(); ++i)
    {
        std::shared_ptr<RoutineState> s = _routines[i];
        if (!s->done && !s->running && s->wait == RoutineWait::EndOfFrame && s->suspendedEndPass <= pass)
            Resume(s);
    }
    if (outer)
    {
        _inPhase = false;
        Sweep();
    }
}

size_t RoutineScheduler::RunningCount() const
{
    // Finished routines may still be in the list until the next sweep, so its size would count too
    // many.
    return static_cast<size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->done; }));
}

void RoutineScheduler::Sweep()
{
    if (_finishedSinceSweep == 0)
        return;
    std::erase_if(_routines, [](const auto& s) { return s->done; });
    _finishedSinceSweep = 0;
}

} // namespace engine
