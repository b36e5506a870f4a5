// The frame step and the scene load of every location while its playthrough plays: each row of the
// table is a run of one or more scripts (chained, as `game play A.play B.play` plays them) on the
// first script's scene. A row's scripts run again and again until its frame count is timed; the
// counters report the median, the 99th percentile and the worst frame and the median and worst scene load.
// A location adds its row.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "app/playthrough/PlaythroughRunner.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace
{

struct Row
{
    const char* name;
    std::vector<const char*> scripts; // under content/playthroughs/
    size_t frames = 10000;            // timed frames at least
};

const Row kRows[] = {
    {"CoreTest", {"CoreTest.play"}},
    {"Location3", {"Location3.play"}},
    {"Location5", {"Location5.play"}},
    {"Location1Prime", {"Location1Prime.play"}},
    {"Location1doubleprime", {"Location1doubleprime.play"}},
    {"Location6", {"Location6.play"}},
    {"Location7", {"Location7.play"}},
    {"Location4", {"Location4.play"}},
    {"Location2", {"Location2.play"}},
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void PlayRow(benchmark::State& state, const Row& row)
{
    engine::Log::SetEchoToStderr(false);
    const std::string content = std::string(GAME_SOURCE_DIR) + "/content";
    std::vector<playthrough::Script> scripts;
    for (const char* file : row.scripts)
    {
        std::string error;
        auto script = playthrough::LoadScript(content + "/playthroughs/" + file, error);
        if (!script)
        {
            state.SkipWithError(error.c_str());
            return;
        }
        scripts.push_back(std::move(*script));
    }
    std::vector<double> frames, loads;
    for (auto _ : state)
    {
        frames.clear();
        loads.clear();
        while (frames.size() < row.frames)
        {
            engine::EngineConfig config;
            config.contentDir = content;
            engine::Engine engine(config);
            auto started = std::chrono::steady_clock::now();
            if (!engine.Scenes().LoadSceneNow(scripts.front().scene, engine::LoadSceneMode::Single))
            {
                state.SkipWithError(("scene '" + scripts.front().scene + "' could not be loaded").c_str());
                return;
            }
            loads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            std::ostringstream out;
            playthrough::Runner runner(engine, out);
            runner.AfterFrame = [&](double s) { frames.push_back(s); };
            const size_t before = frames.size();
            for (const playthrough::Script& script : scripts)
                if (!runner.Run(script).ok)
                {
                    state.SkipWithError((script.name + " failed:\n" + out.str()).c_str());
                    return;
                }
            if (frames.size() == before)
            {
                state.SkipWithError("the scripts step no frames");
                return;
            }
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
    state.counters["p99_us"] = frames[frames.size() * 99 / 100] * 1e6;
    state.counters["worst_us"] = frames.back() * 1e6;
    state.counters["load_ms"] = Median(loads) * 1e3;
    state.counters["load_worst_ms"] = *std::max_element(loads.begin(), loads.end()) * 1e3;
}

const bool kRegistered = [] {
    for (const Row& row : kRows)
        benchmark::RegisterBenchmark((std::string("Playthrough/") + row.name).c_str(),
                                     [&row](benchmark::State& state) { PlayRow(state, row); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
