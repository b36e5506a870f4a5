/*
 * Runs the game frame by frame: RunFrame moves the clocks, loads scenes, starts components,
 * catches up fixed steps, updates, renders and finally destroys what was queued. The other methods
 * mostly fill the lists that a frame works through: enabling puts a component in the update lists,
 * QueueStart in the start queue, Destroy in a destroy queue. The start and destroy queues hold
 * handles, so entries whose object has gone are skipped. Static calls such as Destroy work on the
 * current engine, which the constructor sets.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine
{
namespace
{
Engine* s_current = nullptr;
} // namespace

// ---- UpdateList ----

void UpdateList::Add(Component* c)
{
    Entry e{c->GetClass().ExecutionOrder(), c->Serial(), c};
    if (_running)
    {
        // Inserting during a run could shift entries past Run's index and make it visit a
        // component twice, so additions wait for Merge.
        _pending.push_back(e);
        return;
    }
    _entries.insert(std::upper_bound(_entries.begin(), _entries.end(), e), e);
}

void UpdateList::Remove(Component* c)
{
    Entry key{c->GetClass().ExecutionOrder(), c->Serial(), c};
    auto it = std::lower_bound(_entries.begin(), _entries.end(), key);
    if (it != _entries.end() && it->component == c)
    {
        if (_running)
        {
            // The slot is emptied but stays, so Run's index remains valid and the order and serial
            // still serve binary searches. Merge removes it afterwards.
            it->component = nullptr;
            ++_removed;
        }
        else
            _entries.erase(it);
        return;
    }
    // A component added during the current run is still waiting here. This also covers one removed
    // and added again in that run, whose old slot is already empty.
    std::erase_if(_pending, [&](const Entry& e) { return e.component == c; });
}

template <class F>
void UpdateList::Run(F&& f)
{
    _running = true;
    for (size_t i = 0; i < _entries.size(); ++i)
    {
        // A component enabled after this frame's RunStarts can already be listed, but is passed
        // over until its Start has run.
        Component* c = _entries[i].component;
        if (c && c->HasStarted())
            f(c);
    }
    _running = false;
    Merge();
}

void UpdateList::Merge()
{
    if (_removed)
    {
        std::erase_if(_entries, [](const Entry& e) { return e.component == nullptr; });
        _removed = 0;
    }
    if (!_pending.empty())
    {
        std::vector<Entry> pending = std::move(_pending);
        _pending.clear();
        for (const Entry& e : pending)
            _entries.insert(std::upper_bound(_entries.begin(), _entries.end(), e), e);
    }
}

// ---- Engine ----

Engine::Engine(EngineConfig config) : _config(std::move(config))
{
    if (s_current)
        Log::Error("a second Engine was created while one exists; the newer one is now current");
    // Set before the systems are created, so that a factory calling Current() gets this engine and
    // does not cause a default one to be made.
    s_current = this;
    _contentDir = _config.contentDir;
    if (_contentDir.empty())
    {
        const char* env = std::getenv("GAME_CONTENT_DIR");
        _contentDir = env && *env ? env : "content";
    }
    _time.frameStep = _config.frameStep;
    Random::InitState(_config.randomSeed);
    _routines = std::make_unique<RoutineScheduler>(_time);
    _scenes = std::make_unique<SceneManager>(*this);
    std::vector<EngineSystem::Registration> regs = EngineSystem::Registered();
    // The stable sort keeps registration order among systems of equal order.
    std::stable_sort(regs.begin(), regs.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const auto& r : regs)
        if (auto s = r.create(*this))
            _systems.push_back(std::move(s));
}

Engine::~Engine()
{
    // Scenes close while the systems and the routine scheduler still exist, because destroying an
    // object stops its components' routines through _routines.
    _scenes->CloseAll();
    _routines->StopEverything();
    _systems.clear();
    _scenes.reset();
    _routines.reset();
    if (s_current == this)
        s_current = nullptr;
}

Engine& Engine::Current()
{
    if (!s_current)
    {
        // Game code may run before the program made its engine (static accessors in tools):
        // give it a default one rather than crash.
        static Engine* fallback = nullptr;
        Log::Warning("no Engine exists; creating a default one");
        // The constructor sets s_current, so the return below has an engine and later calls find
        // the same one.
        fallback = new Engine();
        (void)fallback;
    }
    return *s_current;
}

bool Engine::Exists() { return s_current != nullptr; }

std::string Engine::ContentPath(std::string_view relative) const
{
    std::string out = _contentDir;
    if (!out.empty() && out.back() != '/')
        out += '/';
    out += relative;
    return out;
}

void Engine::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        RunFrame();
}

bool Engine::StepUntil(const std::function<bool()>& done, int maxFrames)
{
    // The condition is tested before each frame and once after the last, so a condition that
    // already holds runs no frame, and maxFrames 0 still gets an answer.
    for (int i = 0; i < maxFrames; ++i)
    {
        if (done())
            return true;
        RunFrame();
    }
    return done();
}

void Engine::AdvanceTime(double seconds)
{
    if (seconds <= 0)
        return;
    // Game time stands still at scale 0, so unscaled time is counted then. At scale 0.5 with steps
    // of 0.1, advancing 1 second takes 20 frames.
    bool unscaled = _time.timeScale <= 0.0f;
    double start = unscaled ? _time.unscaledTime : _time.time;
    // Summed steps can end just below the target, as ten steps of 0.1 do for 1; the margin
    // prevents an extra frame.
    const double eps = 1e-9;
    while ((unscaled ? _time.unscaledTime : _time.time) - start + eps < seconds)
        RunFrame();
}

void Engine::QueueStart(Component* c)
{
    if (c->_startQueued)
        return;
    c->_startQueued = true;
    _startQueue.emplace_back(c);
}

void Engine::ComponentEnabled(Component* c)
{
    uint32_t flags = c->GetClass().Flags();
    if (flags & ClassHasUpdate)
        _update.Add(c);
    if (flags & ClassHasLateUpdate)
        _lateUpdate.Add(c);
    if (flags & ClassHasFixedUpdate)
        _fixedUpdate.Add(c);
}

void Engine::ComponentDisabled(Component* c)
{
    uint32_t flags = c->GetClass().Flags();
    if (flags & ClassHasUpdate)
        _update.Remove(c);
    if (flags & ClassHasLateUpdate)
        _lateUpdate.Remove(c);
    if (flags & ClassHasFixedUpdate)
        _fixedUpdate.Remove(c);
}

void Engine::RunStarts()
{
    // The components enabled since the last pass start in class execution order (enable order
    // among equals); starts may enable more components, which start in this same pass after them.
    std::stable_sort(_startQueue.begin(), _startQueue.end(), [](const Handle<Component>& a, const Handle<Component>& b) {
        const Component* x = a.Get();
        const Component* y = b.Get();
        return x && y && x->GetClass().ExecutionOrder() < y->GetClass().ExecutionOrder();
    });
    // The size is read again on each turn and entries are reached by index, since a Start may
    // append to the queue and move its storage.
    for (size_t i = 0; i < _startQueue.size(); ++i)
    {
        Component* c = _startQueue[i].Get();
        if (!c)
            continue;
        // Cleared even when the component is skipped below, so one that was disabled before its
        // start can be queued again when enabled.
        c->_startQueued = false;
        if (c->_started || !c->IsActiveAndEnabled())
            continue;
        // Set before the call, so a component that gets queued again from its own Start is not
        // started twice.
        c->_started = true;
        c->Start();
    }
    _startQueue.clear();
}

void Engine::RunFrame()
{
    _inFrame = true;
    _time.inFrame = true;
    // The cap applies before the scale and only to game time: a step of 0.5 with a maximum of 0.1
    // and scale 2 gives deltaTime 0.2, while unscaledDeltaTime stays 0.5.
    double dt = std::min(_time.frameStep, _time.maximumDeltaTime);
    _time.unscaledDeltaTime = _time.frameStep;
    _time.unscaledTime += _time.frameStep;
    _time.deltaTime = dt * _time.timeScale;
    _time.time += _time.deltaTime;
    for (auto& s : _systems)
        s->OnFrameBegin();

    _scenes->ProcessLoads();
    RunStarts();

    // Fixed steps catch fixed time up with game time.
    while (_time.fixedDeltaTime > 0 && _time.fixedTime + _time.fixedDeltaTime <= _time.time + 1e-9)
    {
        // With steps of 0.02 and game time going from 0 to 0.05, this runs twice, at 0.02 and
        // 0.04; the remaining 0.01 carries over to the next frame.
        _time.fixedTime += _time.fixedDeltaTime;
        _time.inFixedStep = true;
        _fixedUpdate.Run([](Component* c) { c->FixedUpdate(); });
        for (auto& s : _systems)
            s->OnFixedStep();
        _time.inFixedStep = false;
        _routines->ResumeFixedWaits();
    }

    for (auto& s : _systems)
        s->OnInput();
    _update.Run([](Component* c) { c->Update(); });
    _routines->ResumeFrameWaits(_time.frameCount);
    for (auto& s : _systems)
        s->OnAnimate();
    _lateUpdate.Run([](Component* c) { c->LateUpdate(); });
    for (auto& s : _systems)
        s->OnLateFrame();
    for (auto& s : _systems)
        s->OnRender();
    _routines->ResumeEndOfFrameWaits();
    // Comes after rendering and the end-of-frame waits, so an object destroyed in Update still
    // exists for the rest of its frame.
    RunDestruction();
    for (auto& s : _systems)
        s->OnFrameEnd();
    ++_time.frameCount;
    _inFrame = false;
    _time.inFrame = false;
}

void Engine::Destroy(Object* object, float delaySeconds)
{
    if (!object)
        return;
    Engine& e = Current();
    if (delaySeconds > 0.0f)
    {
        // The delay counts in game time, so it stretches with a slower time scale and stops at 0.
        // The object is not marked as pending until it falls due.
        e._delayedDestroy.push_back({Handle<Object>(object), e._time.time + delaySeconds});
        return;
    }
    e.QueueDestroy(object);
}

void Engine::QueueDestroy(Object* object)
{
    // A second request for an object already marked is ignored, so it is not queued twice.
    if (object->_destroyPending)
        return;
    if (auto* o = dynamic_cast<GameObject*>(object))
        o->MarkDestroyPending();
    else if (auto* c = dynamic_cast<Component*>(object))
    {
        if (dynamic_cast<Transform*>(c))
        {
            Log::Error(Str("a Transform cannot be destroyed on its own ('", c->Name(), "'); destroy its object"));
            return;
        }
        c->_destroyPending = true;
    }
    _destroyQueue.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object)
{
    if (!object)
        return;
    Engine& e = Current();
    if (auto* o = dynamic_cast<GameObject*>(object))
        o->MarkDestroyPending();
    e.DestroyNow(object);
}

void Engine::RunDestruction()
{
    for (auto it = _delayedDestroy.begin(); it != _delayedDestroy.end();)
    {
        if (!it->object)
            it = _delayedDestroy.erase(it);
        else if (_time.time >= it->at)
        {
            // Goes into the queue that the loop below empties, so an object that falls due is
            // destroyed in this same frame.
            QueueDestroy(it->object.Get());
            it = _delayedDestroy.erase(it);
        }
        else
            ++it;
    }
    // Hooks run during destruction may queue more; they go in this same pass.
    for (size_t i = 0; i < _destroyQueue.size(); ++i)
        if (Object* o = _destroyQueue[i].Get())
            DestroyNow(o);
    _destroyQueue.clear();
}

void Engine::DestroyNow(Object* object)
{
    if (auto* c = dynamic_cast<Component*>(object))
    {
        if (GameObject* owner = c->GetGameObject())
            owner->RemoveComponentNow(c);
        return;
    }
    auto* o = dynamic_cast<GameObject*>(object);
    if (!o)
        return;
    // OnDestroy hooks may destroy this very object, so the handle is tested again before o is used
    // after them.
    Handle<GameObject> self(o);
    if (o->ActiveInHierarchy())
        o->DeactivateTree();
    // OnDestroy depth first, parents before children.
    std::vector<Handle<GameObject>> order;
    std::vector<GameObject*> stack{o};
    while (!stack.empty())
    {
        GameObject* g = stack.back();
        stack.pop_back();
        order.emplace_back(g);
        auto& ch = g->GetTransform()->Children();
        // Children are pushed in reverse so the first is popped first: a root with children A and
        // B, where A has child A1, gives root, A, A1, B.
        for (auto r = ch.rbegin(); r != ch.rend(); ++r)
            stack.push_back((*r)->GetGameObject());
    }
    for (auto& h : order)
    {
        GameObject* g = h.Get();
        if (!g)
            continue;
        for (size_t i = 0; i < g->ComponentCount(); ++i)
        {
            Component* c = g->ComponentAt(i);
            _routines->StopAll(c);
            // A component that never awoke gets no OnDestroy, and the flag, set before the call,
            // prevents a second one if a hook comes back to this tree.
            if (c->_awoken && !c->_destroyed)
            {
                c->_destroyed = true;
                c->OnDestroy();
            }
        }
    }
    if (!self)
        return;
    // Detach and delete the subtree.
    Transform* t = o->GetTransform();
    // The surviving parent must drop its pointer before the child is deleted.
    if (t->parent())
        std::erase(t->parent()->_children, t);
    t->_parent = nullptr;
    Scene* scene = o->GetScene();
    // Ownership of the whole subtree is collected here first, so no object is deleted while the
    // loop is still releasing others.
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& h : order)
        if (GameObject* g = h.Get())
            if (Scene* s = g->GetScene())
                if (auto owned = s->Release(g))
                    doomed.push_back(std::move(owned));
    (void)scene;
    doomed.clear();
}

} // namespace engine
