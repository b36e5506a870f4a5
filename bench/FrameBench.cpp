// One frame of a scene with 2,000 objects carrying 3 behaviour components each, and one frame
// with 10,000 waiting routines. Counters report the cost per component update and per routine.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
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

void BM_FrameWithComponents(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    engine::Engine e;
    e.Scenes().CreateScene("Bench");
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i)
    {
        engine::GameObject* o = engine::GameObject::Create("Object");
        o->AddComponent<Mover>();
        o->AddComponent<Mover>();
        o->AddComponent<Mover>();
    }
    e.Step(); // Start
    for (auto _ : state)
        e.Step();
    state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(objects) * 3 * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
    e.Step();
    for (auto _ : state)
        e.Step();
    state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(routines) * state.iterations(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
