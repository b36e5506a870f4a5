#pragma once
// Resumable routines on C++20 coroutines.
//
//   engine::Routine Blink(float period)
//   {
//       while (true)
//       {
//           co_await engine::WaitForSeconds(period);   // scaled game time; stands still at time scale 0
//           Toggle();
//       }
//   }
//   StartRoutine("Blink", Blink(0.5f));
//
// Waits: NextFrame, WaitForSeconds, WaitForSecondsRealtime (unscaled), WaitUntil, WaitWhile,
// WaitForEndOfFrame, WaitForFixedUpdate, and another routine (co_await a RoutineHandle, or
// co_await a Routine to run it as a child of the same component). A routine runs its first step at
// once inside the call that starts it. The frame phases that resume each wait are listed in Engine.h.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <memory>
#include <string>

#include "engine/object/Handle.h"

namespace engine
{

class Component;
struct RoutineState;

enum class RoutineWait
{
    None,
    NextFrame,
    Seconds,
    Realtime,
    Until,
    While,
    EndOfFrame,
    FixedUpdate,
    Child,
};

class Routine
{
public:
    struct promise_type
    {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Suspended until the scheduler adopts it and runs the first step.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using CoroHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoroHandle h) : _coro(h) {}
    Routine(Routine&& o) noexcept : _coro(o._coro) { o._coro = {}; }
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            if (_coro)
                _coro.destroy();
            _coro = o._coro;
            o._coro = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (_coro)
            _coro.destroy();
    }

    bool Valid() const { return static_cast<bool>(_coro); }
    // Hands the coroutine over (to the scheduler).
    CoroHandle Release()
    {
        CoroHandle h = _coro;
        _coro = {};
        return h;
    }

    // co_await Child(): runs the child routine on the same component and waits until it ends.
    struct ChildAwaiter
    {
        CoroHandle child;
        std::shared_ptr<RoutineState> started;
        ~ChildAwaiter()
        {
            if (child)
                child.destroy();
        }
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(CoroHandle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), nullptr}; }

private:
    CoroHandle _coro;
};

// One running (or finished) routine.
struct RoutineState
{
    Routine::CoroHandle coro;
    Handle<Component> owner;
    bool hasOwner = false;
    std::string name;

    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    std::vector<std::weak_ptr<RoutineState>> waiters; // routines waiting for this one to end
    std::weak_ptr<RoutineState> self;

    uint64_t resumeFrom = 0; // first frame whose routine phase may resume it
    uint64_t suspendedEndPass = 0;
    uint64_t suspendedFixedPass = 0;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};

// A started routine; empty when the routine did not start. Other routines may co_await it.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}

    bool Valid() const { return _state != nullptr; }
    bool IsRunning() const { return _state && !_state->done; }
    const std::string& Name() const;
    const std::shared_ptr<RoutineState>& State() const { return _state; }
    bool operator==(const RoutineHandle& o) const { return _state == o._state; }

    struct Awaiter
    {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept { return !target || target->done; }
        void await_suspend(Routine::CoroHandle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<RoutineState> _state;
};

namespace detail
{
// Records the wait on the routine that is suspending.
void SuspendOn(Routine::CoroHandle h, RoutineWait wait, double until = 0.0, std::function<bool()> predicate = {});
double NowScaled();
double NowUnscaled();
} // namespace detail

// Resumes in the next frame's routine phase.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle h) const { detail::SuspendOn(h, RoutineWait::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase of a later frame at which scaled game time has reached the end.
struct WaitForSeconds
{
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle h) const
    {
        detail::SuspendOn(h, RoutineWait::Seconds, detail::NowScaled() + seconds);
    }
    void await_resume() const noexcept {}
};

// As WaitForSeconds, on unscaled time (runs on while the game is paused by time scale 0).
struct WaitForSecondsRealtime
{
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle h) const
    {
        detail::SuspendOn(h, RoutineWait::Realtime, detail::NowUnscaled() + seconds);
    }
    void await_resume() const noexcept {}
};

// Checked once per frame in the routine phase, from the next frame on.
// GCC 12 destroys a temporary written inside a co_await expression twice. A predicate lambda made
// in `co_await WaitUntil([...] {...})` must therefore capture only what is trivially destroyed
// (pointers, references, numbers, `this`); a lambda holding a shared_ptr or a string is refused
// here. Name such a predicate first (`auto done = [...] {...}; co_await WaitUntil(done);`).
template <class F>
constexpr bool SafeInCoAwait = std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

struct WaitUntil
{
    std::function<bool()> predicate;
    template <class F>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p))
    {
        static_assert(SafeInCoAwait<F>, "a temporary predicate of WaitUntil may capture only trivially destroyed values");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle h) const { detail::SuspendOn(h, RoutineWait::Until, 0.0, predicate); }
    void await_resume() const noexcept {}
};

struct WaitWhile
{
    std::function<bool()> predicate;
    template <class F>
    explicit WaitWhile(F&& p) : predicate(std::forward<F>(p))
    {
        static_assert(SafeInCoAwait<F>, "a temporary predicate of WaitWhile may capture only trivially destroyed values");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle h) const { detail::SuspendOn(h, RoutineWait::While, 0.0, predicate); }
    void await_resume() const noexcept {}
};

// Resumes after rendering, at the end of this frame (or of the next one when already at the end).
struct WaitForEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle h) const { detail::SuspendOn(h, RoutineWait::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step.
struct WaitForFixedUpdate
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle h) const { detail::SuspendOn(h, RoutineWait::FixedUpdate); }
    void await_resume() const noexcept {}
};

} // namespace engine
