// Location 1's frame step and scene load: the median and worst frame while Location1.play plays
// the whole location, and the median and worst of repeated loads of its scene in a fresh engine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/playthrough/PlaythroughRunner.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PersistentData.h"
#include "engine/scene/SceneManager.h"

namespace
{

const char* const kScene = "Location_1";

std::string Content() { return std::string(GAME_SOURCE_DIR) + "/content"; }

engine::EngineConfig Config()
{
    engine::EngineConfig config;
    config.contentDir = Content();
    return config;
}

// Median and worst of `samples` (seconds) as counters in `unit` per second.
void Report(benchmark::State& state, std::vector<double> samples, const char* prefix, double unit)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    state.counters[std::string(prefix) + "_count"] = static_cast<double>(samples.size());
    state.counters[std::string(prefix) + "_median"] = samples[samples.size() / 2] * unit;
    state.counters[std::string(prefix) + "_worst"] = samples.back() * unit;
}

// Loads the scene in a fresh engine; false (and the benchmark skipped) when it does not load.
bool Load(benchmark::State& state, engine::Engine& engine, std::vector<double>& loads)
{
    auto started = std::chrono::steady_clock::now();
    if (!engine.Scenes().LoadSceneNow(kScene, engine::LoadSceneMode::Single))
    {
        state.SkipWithError("the scene Location_1 could not be loaded");
        return false;
    }
    loads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return true;
}

void PlayLocation1(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    std::string error;
    auto script = playthrough::LoadScript(Content() + "/playthroughs/Location1.play", error);
    if (!script)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> frames, loads;
    // The script saves into a slot: each pass starts from an empty data folder of its own.
    const std::string data = (std::filesystem::temp_directory_path() / "location1-bench").string();
    for (auto _ : state)
    {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        engine::PersistentData::SetPath(data);
        engine::Engine engine(Config());
        if (!Load(state, engine, loads))
            return;
        std::ostringstream out;
        playthrough::Runner runner(engine, out);
        runner.AfterFrame = [&](double s) { frames.push_back(s); };
        if (!runner.Run(*script).ok)
        {
            state.SkipWithError(("Location1.play failed:\n" + out.str()).c_str());
            return;
        }
    }
    Report(state, frames, "frame_us", 1e6);
}

void LoadLocation1(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    std::vector<double> loads;
    for (auto _ : state)
    {
        engine::Engine engine(Config());
        if (!Load(state, engine, loads))
            return;
    }
    Report(state, loads, "load_ms", 1e3);
}

BENCHMARK(PlayLocation1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLocation1)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
