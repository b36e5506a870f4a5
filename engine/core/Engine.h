#pragma once
// The running engine: clock, routines, open scenes, per-frame component lists and the services.
// One Engine exists at a time (Engine::Current()); tests create one per test, the program one per run.
//
// One frame (Step):
//   1. time advances by the frame step (scaled by the time scale);       systems: OnFrameBegin
//   2. queued scene loads finish: objects created, Awake/OnEnable, then the load's completion
//      notices (sceneLoaded, async completed) run - before any Start of the new objects;
//   3. Start of every component enabled since the last frame, in order;
//   4. fixed steps while fixed time lags behind game time: FixedUpdate of every component, then
//      systems OnFixedStep, then routines waiting for the fixed update;
//   5. systems OnInput; 6. Update;
//   7. routines: each waiting routine whose wait is over and that suspended in an earlier frame
//      resumes (next frame, seconds, realtime, until, while);
//   8. systems OnAnimate (skeleton advance and its notices); 9. LateUpdate; 10. systems OnLateFrame;
//   11. systems OnRender; 12. routines waiting for the end of the frame (those that began waiting
//      before this phase); 13. deferred destruction (OnDisable, OnDestroy, then the objects go);
//   14. systems OnFrameEnd; the frame count grows by one.
// Within a phase components run in ascending (execution order, creation order); scene files create
// their objects depth first in file order, each object's components in list order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/object/Handle.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine
{

class Component;
class GameObject;
class Object;
class Scene;
class SceneManager;

struct EngineConfig
{
    // Root of the data files ("scenes/", "templates/", ...). Empty: $GAME_CONTENT_DIR or "content".
    std::string contentDir;
    double frameStep = 1.0 / 60.0;
    uint64_t randomSeed = 12345;
};

// Per-frame list of components that override one hook, kept in run order.
class UpdateList
{
public:
    void Add(Component* c);
    void Remove(Component* c);
    template <class F>
    void Run(F&& f);
    size_t Size() const { return _entries.size() + _pending.size(); }

private:
    struct Entry
    {
        int order;
        uint64_t serial;
        Component* component;
        bool operator<(const Entry& o) const { return order != o.order ? order < o.order : serial < o.serial; }
    };
    void Merge();
    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    size_t _removed = 0;
    bool _running = false;
};

class Engine
{
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // ---- the frame loop ----
    void Step(int frames = 1);
    // Steps until `done` is true (checked before each frame); false when maxFrames passed first.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000);
    // Steps whole frames until at least `seconds` of scaled game time passed (unscaled at scale 0).
    void AdvanceTime(double seconds);

    const EngineConfig& Config() const { return _config; }
    TimeState& Clock() { return _time; }
    const TimeState& Clock() const { return _time; }
    RoutineScheduler& Routines() { return *_routines; }
    SceneManager& Scenes() { return *_scenes; }
    const std::string& ContentDir() const { return _contentDir; }
    std::string ContentPath(std::string_view relative) const;

    template <class T>
    T* GetSystem() const
    {
        for (const auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    // ---- objects ----
    // Destroys at the end of the frame (or after `delaySeconds` of game time).
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys now; for tools and tests, never from inside the object's own hooks.
    static void DestroyImmediate(Object* object);

    // ---- used by components and objects ----
    void ComponentEnabled(Component* c);
    void ComponentDisabled(Component* c);
    void QueueStart(Component* c);
    bool InFrame() const { return _inFrame; }

private:
    void RunFrame();
    void RunStarts();
    void RunDestruction();
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);

    EngineConfig _config;
    std::string _contentDir;
    TimeState _time;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    UpdateList _update;
    UpdateList _lateUpdate;
    UpdateList _fixedUpdate;
    std::vector<Handle<Component>> _startQueue;
    std::vector<Handle<Object>> _destroyQueue;
    struct DelayedDestroy
    {
        Handle<Object> object;
        double at;
    };
    std::vector<DelayedDestroy> _delayedDestroy;
    bool _inFrame = false;
};

} // namespace engine
