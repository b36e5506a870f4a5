// A checkpoint followed by an autosave, in a scene of 76 and of 300 identified objects that each
// carry a behaviour with ten saved fields of the kinds location components save. Timed whole and
// split: the capture (the checkpoint), the encodes of the snapshot and the slot index, and the
// write of the two files to the save folder (a temporary folder on this machine's disk), with an
// untimed frame after each autosave and write; and the capture alone after a wait as long as the
// write's.
//   <build>/bench/bench_AutosaveBench --benchmark_repetitions=13 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PersistentData.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/List.h"
#include "engine/scene/SceneManager.h"
#include "persistence/save/DataManager.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/ObjectIdentifier.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SavesData.h"
#include "persistence/save/SaveServices.h"

namespace bench_autosave
{
enum class Phase : int32_t
{
    Waiting,
    Open,
    Done
};
ENGINE_ENUM(Phase, "Bench.Phase", Waiting, Open, Done)

class SavedState : public engine::Behaviour
{
    ENGINE_CLASS(SavedState, engine::Behaviour)
public:
    Phase State = Phase::Open;
    int32_t Count = 3;
    float Time = 1.5f;
    bool Done = false;
    std::string Label = "Label";
    int64_t Ticks = 10'000'000;
    engine::Vector3 Target{1.0f, -1.5f, 0.25f};
    engine::Array<int32_t> Order = engine::Array<int32_t>::Of({1, 2, -1});
    engine::List<std::string> Seen = engine::List<std::string>::New({"Screen_1", "Screen_2"});
    double Speed = 0.5;
};
ENGINE_DEFINE_CLASS(SavedState, "Bench.SavedState")
{
    builder.Field("State", &SavedState::State);
    builder.Field("Count", &SavedState::Count);
    builder.Field("Time", &SavedState::Time);
    builder.Field("Done", &SavedState::Done);
    builder.Field("Label", &SavedState::Label);
    builder.Field("Ticks", &SavedState::Ticks);
    builder.Field("Target", &SavedState::Target);
    builder.Field("Order", &SavedState::Order);
    builder.Field("Seen", &SavedState::Seen);
    builder.Field("Speed", &SavedState::Speed);
}
} // namespace bench_autosave

namespace
{
using namespace bench_autosave;

// A quiet engine with a scene of `objects` identified objects and the save manager, its saves in a
// folder of its own that goes with it.
struct Room
{
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("autosave-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;
    SaveLoadMenu* saves = nullptr;

    explicit Room(int objects)
    {
        engine::Log::SetEchoToStderr(false);
        std::filesystem::create_directories(folder);
        engine::PersistentData::SetPath(folder.string());
        engine = std::make_unique<engine::Engine>();
        engine->Scenes().CreateScene("Bench");
        saves = engine::GameObject::Create("Saves")->AddComponent<SaveLoadMenu>();
        for (int i = 0; i < objects; ++i)
        {
            engine::GameObject* o = engine::GameObject::Create("Object_" + std::to_string(i));
            o->AddComponent<ObjectIdentifier>()->SetID();
            auto* state = o->AddComponent<SavedState>();
            state->Count = i;
            state->Label = "Label_" + std::to_string(i);
        }
        engine->Step();
        saves->BuildObjectsList();
        saves->CheckPointSave();
    }
    ~Room()
    {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Autosaves come frames apart in a game: the frame between them is not timed.
void NextFrame(benchmark::State& state, Room& room)
{
    state.PauseTiming();
    room.engine->Step();
    state.ResumeTiming();
}

void Objects(benchmark::State& state)
{
    state.counters["objects"] = static_cast<double>(state.range(0));
}

void BM_CheckpointAndAutosave(benchmark::State& state)
{
    Room room(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        room.saves->CheckPointSave();
        if (!room.saves->AutoSave())
            state.SkipWithError("the autosave failed");
        NextFrame(state, room);
    }
    Objects(state);
}
BENCHMARK(BM_CheckpointAndAutosave)->Arg(76)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_Checkpoint(benchmark::State& state)
{
    Room room(static_cast<int>(state.range(0)));
    for (auto _ : state)
        room.saves->CheckPointSave();
    Objects(state);
}
BENCHMARK(BM_Checkpoint)->Arg(76)->Arg(300)->Unit(benchmark::kMicrosecond);

// A checkpoint after the processor has waited as long as an autosave's write waits for the disk:
// on a shared machine the wait costs the next work its warm caches, which the loops above keep.
void BM_CheckpointAfterAWait(benchmark::State& state)
{
    Room room(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        room.saves->CheckPointSave();
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(1500));
        state.ResumeTiming();
    }
    Objects(state);
}
BENCHMARK(BM_CheckpointAfterAWait)->Arg(76)->Arg(300)->Unit(benchmark::kMicrosecond);

// What an autosave encodes: the slot index and the snapshot as the checkpoint took it.
void BM_AutosaveEncodes(benchmark::State& state)
{
    Room room(static_cast<int>(state.range(0)));
    std::shared_ptr<SaveGame> captured;
    SaveServices::CheckpointTaken() = [&](const std::shared_ptr<SaveGame>& s) { captured = s; };
    room.saves->CheckPointSave();
    SaveServices::CheckpointTaken() = nullptr;
    room.saves->AutoSave(); // the slot index then holds the autosave's entry
    engine::Value index = engine::Value::From(DataManager::GetOrCreate()->Saves());
    engine::Value snapshot = engine::Value::From(captured);
    engine::NrbfFormatter formatter = NrbfSaveFormat::ForSnapshots();
    for (auto _ : state)
    {
        auto i = formatter.Serialize(index);
        auto s = formatter.Serialize(snapshot);
        benchmark::DoNotOptimize(i.value.data());
        benchmark::DoNotOptimize(s.value.data());
    }
    Objects(state);
}
BENCHMARK(BM_AutosaveEncodes)->Arg(76)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_AutosaveWrite(benchmark::State& state)
{
    Room room(static_cast<int>(state.range(0)));
    room.saves->AutoSave();
    const std::string snapshotName = SaveFileNames::Snapshot(SaveFileNames::kAutoSaveSlot);
    auto snapshot = SaveFiles::ReadBytes(snapshotName);
    auto index = SaveFiles::ReadBytes(SaveFileNames::kSlotIndex);
    for (auto _ : state)
    {
        if (!SaveFiles::WriteTogether(snapshotName, *snapshot, SaveFileNames::kSlotIndex, *index))
            state.SkipWithError("the files were not written");
        NextFrame(state, room);
    }
    Objects(state);
    state.counters["bytes"] = static_cast<double>(snapshot->size() + index->size());
}
BENCHMARK(BM_AutosaveWrite)->Arg(76)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

