// The core test scene's frame step while its playthrough plays: the script runs again and again
// until 10,000 frames are timed; the counters report the median and the worst frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "app/playthrough/PlaythroughRunner.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace
{

// Loads the script once, then plays it in a fresh engine and scene on each pass, collecting the
// seconds the runner hands to AfterFrame. A failed load or run skips the benchmark and returns
// before any counter is set.
void BM_CoreTestPlaythroughFrames(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    std::string error;
    auto script = playthrough::LoadScript(std::string(GAME_SOURCE_DIR) + "/content/playthroughs/CoreTest.play", error);
    if (!script)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> frames;
    for (auto _ : state)
    {
        frames.clear();
        // Tested only between passes, so a playthrough is never cut short: at 3,000 frames a pass,
        // four passes give 12,000.
        while (frames.size() < 10000)
        {
            engine::EngineConfig config;
            config.contentDir = std::string(GAME_SOURCE_DIR) + "/content";
            engine::Engine engine(config);
            if (!engine.Scenes().LoadSceneNow(script->scene, engine::LoadSceneMode::Single))
            {
                state.SkipWithError("the core test scene could not be loaded");
                return;
            }
            std::ostringstream out;
            playthrough::Runner runner(engine, out);
            runner.AfterFrame = [&](double s) { frames.push_back(s); };
            if (!runner.Run(*script).ok)
            {
                state.SkipWithError("the playthrough failed");
                return;
            }
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    // The loop leaves at least 10,000 sorted samples, so these indexes are in range: 12,000
    // samples put the median at index 6,000 and p99 at 11,880.
    state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
    state.counters["p99_us"] = frames[frames.size() * 99 / 100] * 1e6;
    state.counters["worst_us"] = frames.back() * 1e6;
}
// One iteration already holds every pass; its reported time includes engine setup and scene loads,
// which the frame counters leave out.
BENCHMARK(BM_CoreTestPlaythroughFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
