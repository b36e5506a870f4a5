// A restore through the game's own load path, the way Continue and Load take a slot: a fresh engine
// loads the saved scene, the save manager's LoadGame reads the slot file and the game plays frames
// until the restore has ended (the loader, the texture streamer, the field writes, the active flags
// and the re-created objects). The slot is the last checkpoint a row's playthrough takes in its
// scene. Timed: the restore alone, from LoadGame to its end; the scene load before it is reported as
// a counter.
//   <build>/bench/bench_RestoreBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/playthrough/PlaythroughRunner.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Handle.h"
#include "engine/prefs/PersistentData.h"
#include "engine/scene/SceneManager.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SaveServices.h"

namespace
{

struct Row
{
    const char* name;
    const char* script; // under content/playthroughs/
    const char* scene;  // the scene whose last checkpoint is restored
};

const Row kRows[] = {
    {"CoreTest", "CoreTest.play", "CoreTest"},
    {"Location5", "Location5.play", "Location_5"},
    {"Location2", "Location2.play", "Location_2"},
};

constexpr int kSlot = 1;
constexpr int kRestoreFrames = 60 * 60;

// The save folder of one row, emptied before and removed after.
struct Folder
{
    std::filesystem::path path;
    std::string previous = engine::PersistentData::Path();
    explicit Folder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("restore-bench-" + std::to_string(::getpid()) + "-" + name))
    {
        std::filesystem::remove_all(path);
        engine::PersistentData::SetPath(path.string());
    }
    ~Folder()
    {
        engine::PersistentData::SetPath(previous);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The encoded last checkpoint the row's playthrough takes in the row's scene; empty on failure.
std::vector<uint8_t> LastCheckpoint(const Row& row, const std::string& content, std::string& failure)
{
    std::string error;
    auto script = playthrough::LoadScript(content + "/playthroughs/" + row.script, error);
    if (!script)
    {
        failure = error;
        return {};
    }
    std::vector<uint8_t> last;
    SaveServices::CheckpointTaken() = [&](const std::shared_ptr<SaveGame>& snapshot) {
        if (snapshot && snapshot->Scene == row.scene)
            if (auto bytes = NrbfSaveFormat::Encode(NrbfSaveFormat::ForSnapshots(), engine::Value::From(snapshot),
                                                    "the restore benchmark's checkpoint"))
                last = std::move(*bytes);
    };
    {
        engine::EngineConfig config;
        config.contentDir = content;
        engine::Engine engine(config);
        if (!engine.Scenes().LoadSceneNow(script->scene, engine::LoadSceneMode::Single))
            failure = "scene '" + script->scene + "' could not be loaded";
        else
        {
            std::ostringstream out;
            playthrough::Runner runner(engine, out);
            if (!runner.Run(*script).ok)
                failure = std::string(row.script) + " failed:\n" + out.str();
        }
    }
    SaveServices::CheckpointTaken() = nullptr;
    if (failure.empty() && last.empty())
        failure = std::string(row.script) + " took no checkpoint in scene '" + row.scene + "'";
    return failure.empty() ? last : std::vector<uint8_t>{};
}

void RestoreRow(benchmark::State& state, const Row& row)
{
    engine::Log::SetEchoToStderr(false);
    const std::string content = std::string(GAME_SOURCE_DIR) + "/content";
    Folder folder(row.name);
    std::string failure;
    const std::vector<uint8_t> slot = LastCheckpoint(row, content, failure);
    if (slot.empty() || !SaveFiles::WriteBytes(SaveFileNames::Snapshot(kSlot), slot))
    {
        state.SkipWithError(failure.empty() ? "the slot file could not be written" : failure.c_str());
        return;
    }
    double loads = 0;
    for (auto _ : state)
    {
        engine::EngineConfig config;
        config.contentDir = content;
        engine::Engine engine(config);
        auto started = std::chrono::steady_clock::now();
        if (!engine.Scenes().LoadSceneNow(row.scene, engine::LoadSceneMode::Single))
        {
            state.SkipWithError("the scene could not be loaded");
            return;
        }
        engine.Step(5);
        auto restoring = std::chrono::steady_clock::now();
        loads += std::chrono::duration<double>(restoring - started).count();
        SaveLoadMenu* saves = SaveLoadMenu::Instance();
        if (!saves)
        {
            state.SkipWithError("the scene holds no save manager");
            return;
        }
        engine::Handle<SaveLoadMenu> manager(saves);
        saves->LoadGame(kSlot);
        if (!saves->Loading ||
            !engine.StepUntil([&manager] { return !manager || !manager->Loading; }, kRestoreFrames) || !manager)
        {
            state.SkipWithError("the restore did not start or did not end");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - restoring).count());
    }
    state.counters["slot_kb"] = static_cast<double>(slot.size()) / 1024.0;
    state.counters["scene_load_ms"] =
        benchmark::Counter(loads * 1e3, benchmark::Counter::kAvgIterations);
}

const bool kRegistered = [] {
    for (const Row& row : kRows)
        benchmark::RegisterBenchmark((std::string("Restore/") + row.name).c_str(),
                                     [&row](benchmark::State& state) { RestoreRow(state, row); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
