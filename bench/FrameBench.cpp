// One frame of a scene with 2,000 objects carrying 3 behaviour components each, one frame with
// 10,000 waiting routines, one frame of 300 objects that each look for a manager the scene does
// not have, and one frame of 300 clickable objects under the pointer's queries. Counters report the
// cost per component update, per routine and per look-up.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneManager.h"

namespace
{

class Mover : public engine::Behaviour
{
    ENGINE_CLASS(Mover, engine::Behaviour)
public:
    float Speed = 1.0f;
    void Update() override
    {
        engine::Transform* t = GetTransform();
        engine::Vector3 p = t->localPosition();
        p.x += Speed * 0.001f;
        t->SetLocalPosition(p);
    }
};
ENGINE_DEFINE_CLASS(Mover, "Bench.Mover") {}

class Idle : public engine::Behaviour
{
    ENGINE_CLASS(Idle, engine::Behaviour)
};
ENGINE_DEFINE_CLASS(Idle, "Bench.Idle") {}

// Times the engine's frames after a first one that starts every component; `counter` is the
// cost of each of the `perFrame` things a frame does.
void TimeFrames(benchmark::State& state, engine::Engine& e, double perFrame, const char* counter)
{
    e.Step();
    for (auto _ : state)
        e.Step();
    state.counters[counter] =
        benchmark::Counter(perFrame * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A quiet engine with one scene of `objects` objects named `name`, each given its components by `fill`.
template <class Fill>
std::unique_ptr<engine::Engine> SceneOf(int objects, const char* name, Fill&& fill)
{
    engine::Log::SetEchoToStderr(false);
    auto e = std::make_unique<engine::Engine>();
    e->Scenes().CreateScene("Bench");
    for (int i = 0; i < objects; ++i)
        fill(engine::GameObject::Create(name));
    return e;
}

void BM_FrameWithComponents(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    auto e = SceneOf(objects, "Object", [](engine::GameObject* o) {
        o->AddComponent<Mover>();
        o->AddComponent<Mover>();
        o->AddComponent<Mover>();
    });
    TimeFrames(state, *e, static_cast<double>(objects) * 3, "ns_per_update");
}
BENCHMARK(BM_FrameWithComponents)->Arg(2000)->Unit(benchmark::kMicrosecond);

engine::Routine LongWait()
{
    while (true)
        co_await engine::WaitForSeconds(1e9);
}

void BM_FrameWithWaitingRoutines(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    engine::Engine e;
    e.Scenes().CreateScene("Bench");
    const int routines = static_cast<int>(state.range(0));
    std::vector<Idle*> hosts;
    for (int i = 0; i < 100; ++i)
        hosts.push_back(engine::GameObject::Create("Host")->AddComponent<Idle>());
    for (int i = 0; i < routines; ++i)
        hosts[static_cast<size_t>(i) % hosts.size()]->StartRoutine(LongWait());
    TimeFrames(state, e, static_cast<double>(routines), "ns_per_routine");
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A manager no object carries, and objects that ask for it every frame, as clickable objects ask
// for the hint window or the inventory.
class AbsentManager : public engine::Behaviour
{
    ENGINE_CLASS(AbsentManager, engine::Behaviour)
};
ENGINE_DEFINE_CLASS(AbsentManager, "Bench.AbsentManager") {}

class Seeker : public engine::Behaviour
{
    ENGINE_CLASS(Seeker, engine::Behaviour)
public:
    void Update() override { benchmark::DoNotOptimize(engine::Instance<AbsentManager>::Find()); }
};
ENGINE_DEFINE_CLASS(Seeker, "Bench.Seeker") {}

void BM_FrameLookingForAnAbsentManager(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    auto e = SceneOf(objects, "Clickable", [](engine::GameObject* o) { o->AddComponent<Seeker>(); });
    TimeFrames(state, *e, static_cast<double>(objects), "ns_per_lookup");
}
BENCHMARK(BM_FrameLookingForAnAbsentManager)->Arg(300)->Unit(benchmark::kMicrosecond);

// A clickable object as a screen has them: a box collider on the clickable layer below a group
// object, and a behaviour that reads its own collider and position and asks for a manager every
// frame. One in ten of them moves every frame, and the pointer asks which one it is over.
class Clickable : public engine::Behaviour
{
    ENGINE_CLASS(Clickable, engine::Behaviour)
public:
    bool Moves = false;
    void Update() override
    {
        benchmark::DoNotOptimize(GetComponent<engine::Collider2D>());
        benchmark::DoNotOptimize(GetComponent<engine::BoxCollider2D>());
        benchmark::DoNotOptimize(engine::Instance<AbsentManager>::Find());
        engine::Transform* t = GetTransform();
        benchmark::DoNotOptimize(t->position());
        if (Moves)
        {
            engine::Vector3 p = t->localPosition();
            p.y = p.y > 5.0f ? 0.0f : p.y + 0.01f;
            t->SetLocalPosition(p);
        }
    }
};
ENGINE_DEFINE_CLASS(Clickable, "Bench.Clickable") {}

class Pointer : public engine::Behaviour
{
    ENGINE_CLASS(Pointer, engine::Behaviour)
public:
    float X = 0.0f;
    void Update() override
    {
        X = X > 30.0f ? 0.0f : X + 0.37f;
        benchmark::DoNotOptimize(engine::Physics2D::OverlapPoint({X, 2.5f}, 1 << 8));
        benchmark::DoNotOptimize(engine::Physics2D::Raycast({X, 2.0f}, {0.0f, 0.0f}, engine::Physics2D::Infinity, 1 << 8));
    }
};
ENGINE_DEFINE_CLASS(Pointer, "Bench.Pointer") {}

void BM_FrameWithClickableObjects(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    engine::Engine e;
    e.Scenes().CreateScene("Bench");
    const int objects = static_cast<int>(state.range(0));
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    std::vector<engine::GameObject*> groups;
    for (int g = 0; g < 10; ++g)
    {
        engine::GameObject* group = engine::GameObject::Create("Group");
        group->GetTransform()->SetParent(screen->GetTransform());
        group->GetTransform()->SetLocalPosition({static_cast<float>(g) * 3.0f, 0.0f, 0.0f});
        groups.push_back(group);
    }
    for (int i = 0; i < objects; ++i)
    {
        engine::GameObject* o = engine::GameObject::Create("Clickable");
        o->SetLayer(8);
        o->GetTransform()->SetParent(groups[static_cast<size_t>(i) % groups.size()]->GetTransform());
        o->GetTransform()->SetLocalPosition(
            {static_cast<float>(i % 7) * 0.4f, static_cast<float>(i % 13) * 0.4f, static_cast<float>(i % 3)});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        o->AddComponent<Clickable>()->Moves = i % 10 == 0;
    }
    engine::GameObject::Create("Pointer")->AddComponent<Pointer>();
    TimeFrames(state, e, static_cast<double>(objects), "ns_per_clickable");
}
BENCHMARK(BM_FrameWithClickableObjects)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
