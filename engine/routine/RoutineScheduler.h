#pragma once
// Keeps the running routines and resumes them in the frame phases given in Engine.h.

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace engine
{

class RoutineScheduler
{
public:
    explicit RoutineScheduler(const TimeState& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Adopts the routine and runs its first step. `owner` may be null for engine-level routines.
    RoutineHandle Start(Component* owner, std::string_view name, Routine::CoroHandle coro);

    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopByName(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    void StopEverything();

    // Frame phases.
    void ResumeFrameWaits(uint64_t frame);
    void ResumeFixedWaits();
    void ResumeEndOfFrameWaits();

    size_t RunningCount() const;
    const TimeState& Time() const { return _time; }
    // The routine whose step is running now (null outside routine steps).
    RoutineState* Current() const { return _current; }

    void NoteSuspend(RoutineState& s);

private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(const std::shared_ptr<RoutineState>& s);
    void Sweep();

    const TimeState& _time;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    std::unordered_map<const Component*, std::vector<std::shared_ptr<RoutineState>>> _byOwner;
    RoutineState* _current = nullptr;
    uint64_t _endPass = 1;
    uint64_t _fixedPass = 1;
    bool _inPhase = false;
    size_t _finishedSinceSweep = 0;
};

} // namespace engine
