// One frame's skeleton pass over 200 skeletons of the example rig, each playing three looping
// tracks (so events, loop completions and a blend on track 0 happen along the way). The counter
// reports the cost per skeleton; a whole location must stay far below a millisecond.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace
{

void BM_SkeletonPass(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    engine::EngineConfig config;
    config.contentDir = GAME_SOURCE_DIR "/content";
    engine::Engine e(config);
    e.Scenes().CreateScene("Bench");
    const int skeletons = static_cast<int>(state.range(0));
    int listened = 0;
    for (int i = 0; i < skeletons; ++i)
    {
        auto* s = engine::GameObject::Create("Skeleton")->AddComponent<engine::SkeletonAnimation>();
        s->DataAsset = engine::SkeletonDataAsset::Load("example_rig");
        s->Initialize(true);
        engine::AnimationState* a = s->GetAnimationState();
        a->OnComplete.Add([&](engine::TrackEntry*) { ++listened; });
        a->OnEvent.Add([&](engine::TrackEntry*, const engine::SkeletonEvent&) { ++listened; });
        a->SetAnimation(0, "idle", true)->SetTrackTime(0.01f * static_cast<float>(i));
        a->AddAnimation(0, "walk", true, 0.5f);
        a->SetAnimation(1, "action", true);
        a->SetAnimation(2, "GRAB_in", true);
    }
    e.Step();
    engine::SkeletonSystem* system = e.GetSystem<engine::SkeletonSystem>();
    for (auto _ : state)
        system->OnAnimate();
    benchmark::DoNotOptimize(listened);
    state.counters["per_skeleton"] = benchmark::Counter(static_cast<double>(skeletons) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SkeletonPass)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
