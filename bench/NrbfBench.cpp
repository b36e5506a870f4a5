// Save files: encoding and decoding a snapshot of 1,000 scene objects with 3 components of 10 saved
// fields each, through the save format (records to bytes and back) and through the stream tree
// alone. Counters report the file size and the cost per scene object.
//
// .NET's BinaryFormatter on the same file, for comparison (the peer program of the save tests):
//   NRBF_BENCH_FILE=/tmp/snapshot.wemosave <build>/bench/bench_NrbfBench --benchmark_filter=Encode
//   mono <build>/tests/NrbfPeer.exe --time 20 /tmp/snapshot.wemosave
// NRBF_BENCH_LARGE_FILE names where the 50-object snapshot (a large save) goes, and the File
// benchmarks time the game's own formatter on the file NRBF_BENCH_INPUT names; bench/nrbf-vs-dotnet.sh
// runs both sides on three files, interleaved, and prints the ratios.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "tests/persistence/save/SaveRecordStandIns.h"

namespace
{
using namespace save_test;
using engine::Value;

// Number of scene objects in the snapshot that Data() builds once and shares among the benchmarks
// that end in Report. Report uses the same constant for its cost per object, so a benchmark that
// calls it must work on Bench::root or Bench::bytes. The two file benchmarks take their input from
// File() instead and set their own counter, since their object count is not known here.
constexpr int kObjects = 1000;
constexpr int kComponents = 3;

// Builds a repeatable 36-character id in GUID layout, which fits text with its terminator. The
// products are unsigned and wrap; the odd multiplier keeps the first group distinct for distinct
// i. Id(1, 2) gives 9e3779b1-0002-4001-a007-000000009e37. The salt separates ids that share an
// index.
std::string Id(int i, int salt)
{
    char text[40];
    // The remainders by 4096 keep these two groups at three hex digits, so the length stays fixed
    // for larger i.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-a%03x-%012x", i * 2654435761u, salt, i % 4096, (i * 7) % 4096,
                  i * 40503u);
    return text;
}

// Ten fields of the kinds location components save: numbers, flags, texts, a state, a position,
// an array and a list.
Fields ComponentFields(int object, int component)
{
    Fields f = Fields::New();
    // The remainder keeps the state in 0 to 15: object 15 with component 2 gives 1.
    f.Add({"State", Value::From(static_cast<StateKind>((object + component) % 16))});
    f.Add({"Count", Value::From<int32_t>(object * 3 + component)});
    f.Add({"Time", Value::From<float>(0.25f * static_cast<float>(object))});
    f.Add({"Done", Value::From<bool>((object + component) % 2 == 0)});
    f.Add({"Label", Value::From<std::string>("Label_" + std::to_string(object) + "_" + std::to_string(component))});
    // Widened before the multiplication, because object 999 gives 9,990,000,000, more than 32 bits
    // hold.
    f.Add({"Ticks", Value::From<int64_t>(int64_t{object} * 10'000'000)});
    f.Add({"Target", Value::From(engine::Vector3{static_cast<float>(object), -1.5f, 0.1f * static_cast<float>(component)})});
    f.Add({"Order", Value::From(engine::Array<int32_t>::Of({object % 5, 2, -1}))});
    f.Add({"Seen", Value::From(engine::List<std::string>::New({"Screen_1", "Screen_" + std::to_string(object % 9)}))});
    // The + 1 keeps object 0 from dividing by zero; its speed is 1.0.
    f.Add({"Speed", Value::From<double>(1.0 / (object + 1))});
    return f;
}

Value Snapshot(int objects)
{
    auto save = std::make_shared<SaveGame>();
    save->Scene = "Location_2";
    // Salt 1 keeps this id apart from that of object 0, which has the same index but salt 2.
    save->CurrentMapID = Id(0, 1);
    save->sceneObjects = engine::List<std::shared_ptr<SceneObject>>::New();
    save->collection = engine::List<std::string>::New({"Snail", "Owl"});
    save->TellersForAchieve = engine::List<std::string>::New({"Kran"});
    for (int i = 0; i < objects; ++i)
    {
        auto o = std::make_shared<SceneObject>();
        o->name = "Object_" + std::to_string(i);
        o->prefabName = "Prefabs/Location2/Object_" + std::to_string(i % 50);
        o->id = Id(i, 2);
        // Objects form groups of ten: 31 to 39 name object 30 as their parent, while 30 itself
        // keeps the default idParent. The salt must match the one used for o->id, or the parent id
        // would match no object.
        if (i % 10)
            o->idParent = Id(i - i % 10, 2);
        o->active = i % 7 != 0;
        o->position = {static_cast<float>(i) * 0.5f, 2.0f, 0.0f};
        o->localPosition = {0.5f, 0.0f, 0.0f};
        o->localScale = {1.0f, 1.0f, 1.0f};
        o->rotation.w = 1.0f;
        auto components = engine::Array<std::shared_ptr<ObjectComponent>>::New(kComponents);
        for (int c = 0; c < kComponents; ++c)
        {
            auto comp = std::make_shared<ObjectComponent>();
            comp->componentName = "Location2.Component" + std::to_string(c);
            comp->fields = ComponentFields(i, c);
            components[static_cast<size_t>(c)] = comp;
        }
        o->objectComponents = components;
        save->sceneObjects.Add(o);
    }
    return Value::From(save);
}

// Members are initialised in the order they are declared, and bytes is encoded from formatter and
// root, so it must stay last.
struct Bench
{
    engine::NrbfFormatter formatter = NrbfSaveFormat::ForSnapshots(StreamNames());
    Value root = Snapshot(kObjects);
    std::vector<uint8_t> bytes = formatter.Serialize(root).value;
};

void WriteFile(const char* path, const std::vector<uint8_t>& bytes)
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // written out before the function returns. Binary mode prevents newline translation from
    // altering the bytes.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const Bench& Data()
{
    // Built on the first call and then reused. The benchmarks call Data() ahead of their timing
    // loops, so neither building the snapshot nor writing the files below is timed. The files
    // appear only if a benchmark that calls Data() runs.
    static const Bench bench = [] {
        Bench b;
        if (const char* path = std::getenv("NRBF_BENCH_FILE"))
            WriteFile(path, b.bytes);
        if (const char* path = std::getenv("NRBF_BENCH_LARGE_FILE"))
            WriteFile(path, b.formatter.Serialize(Snapshot(50)).value);
        return b;
    }();
    return bench;
}

// Call it after the timing loop, when state.iterations() holds the final count.
void Report(benchmark::State& state, size_t bytes)
{
    state.counters["bytes"] = static_cast<double>(bytes);
    // The rate is objects per second, and kInvert turns it into seconds per object: 10 iterations
    // over 1,000 objects in 0.05 s are 200,000 objects per second, shown as 5 microseconds.
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(kObjects) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_NrbfEncodeSnapshot(benchmark::State& state)
{
    const Bench& b = Data();
    size_t size = 0;
    for (auto _ : state)
    {
        // The result is destroyed within the iteration, so freeing the output buffer counts
        // towards the encode time.
        auto out = b.formatter.Serialize(b.root);
        size = out.value.size();
        benchmark::DoNotOptimize(out.value.data());
    }
    Report(state, size);
}
BENCHMARK(BM_NrbfEncodeSnapshot)->Unit(benchmark::kMillisecond);

void BM_NrbfDecodeSnapshot(benchmark::State& state)
{
    const Bench& b = Data();
    // Looked up once outside the loop. It has to describe the pointer type that Snapshot wraps in
    // its Value, since that is the root of the encoded bytes.
    const engine::TypeInfo& rootType = engine::TypeOf<std::shared_ptr<SaveGame>>();
    for (auto _ : state)
    {
        auto root = b.formatter.Deserialize(b.bytes, rootType);
        if (!root)
            state.SkipWithError(root.error.c_str());
        benchmark::DoNotOptimize(root.value);
    }
    Report(state, b.bytes.size());
}
BENCHMARK(BM_NrbfDecodeSnapshot)->Unit(benchmark::kMillisecond);

// The stream tree alone: what save-dump and save-reencode do before printing or writing.
void BM_NrbfReadTree(benchmark::State& state)
{
    const Bench& b = Data();
    size_t objects = 0;
    for (auto _ : state)
    {
        auto doc = engine::NrbfReader::Read(b.bytes);
        objects = doc.value.objects.size();
        benchmark::DoNotOptimize(doc.value.objects.data());
    }
    Report(state, b.bytes.size());
    // Counts the entries of the decoded document, whereas per_object from Report still divides by
    // the scene objects.
    state.counters["records"] = static_cast<double>(objects);
}
BENCHMARK(BM_NrbfReadTree)->Unit(benchmark::kMillisecond);

void BM_NrbfWriteTree(benchmark::State& state)
{
    const Bench& b = Data();
    // Parsed once before the loop, so only the writer is timed. The size reported below is that of
    // the bytes read here, not of the writer's output.
    auto doc = engine::NrbfReader::Read(b.bytes);
    for (auto _ : state)
    {
        auto out = engine::NrbfWriter::Write(doc.value);
        benchmark::DoNotOptimize(out.value.data());
    }
    Report(state, b.bytes.size());
}
BENCHMARK(BM_NrbfWriteTree)->Unit(benchmark::kMillisecond);

} // namespace

namespace
{
// Any save file, through the formatter the game reads and writes snapshots with.
struct FileBench
{
    engine::NrbfFormatter formatter = NrbfSaveFormat::ForSnapshots();
    // Bound to the type description rather than holding a copy; both the check in File() and the
    // timed decode use it.
    const engine::TypeInfo& type = engine::TypeOf<std::shared_ptr<::SaveGame>>();
    std::vector<uint8_t> bytes;
    Value root;
    // Empty means that bytes and root are usable; the file benchmarks test this before timing.
    std::string error;
};

// Loads and decodes the input once. A failure is kept in error instead of being thrown, so that
// each file benchmark can report it as its own skip reason.
const FileBench& File()
{
    static const FileBench bench = [] {
        FileBench b;
        const char* path = std::getenv("NRBF_BENCH_INPUT");
        // The fallback is needed because an unset variable yields a null pointer, which the stream
        // must not be given.
        std::ifstream in(path ? path : "", std::ios::binary);
        if (!in)
        {
            b.error = "NRBF_BENCH_INPUT names no readable file";
            return b;
        }
        // Stream buffer iterators copy raw bytes; formatted extraction would drop those that look
        // like white space.
        b.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // This untimed decode supplies the root for the encode benchmark and shows up an
        // undecodable file before any timing.
        auto root = b.formatter.Deserialize(b.bytes, b.type);
        if (root)
            b.root = root.value;
        else
            b.error = root.error;
        return b;
    }();
    return bench;
}

void BM_NrbfDecodeFile(benchmark::State& state)
{
    const FileBench& b = File();
    // Skipping ahead of the loop makes it run zero times, so the body never sees the unusable
    // input.
    if (!b.error.empty())
        state.SkipWithError(b.error.c_str());
    for (auto _ : state)
    {
        // The result is not checked here, because File() has already decoded the same bytes with
        // the same formatter and type.
        auto root = b.formatter.Deserialize(b.bytes, b.type);
        benchmark::DoNotOptimize(root.value);
    }
    state.counters["bytes"] = static_cast<double>(b.bytes.size());
}
BENCHMARK(BM_NrbfDecodeFile)->Unit(benchmark::kMicrosecond);

void BM_NrbfEncodeFile(benchmark::State& state)
{
    const FileBench& b = File();
    if (!b.error.empty())
        state.SkipWithError(b.error.c_str());
    for (auto _ : state)
    {
        auto out = b.formatter.Serialize(b.root);
        benchmark::DoNotOptimize(out.value.data());
    }
    // Size of the input file, not of the re-encoded output.
    state.counters["bytes"] = static_cast<double>(b.bytes.size());
}
BENCHMARK(BM_NrbfEncodeFile)->Unit(benchmark::kMicrosecond);

} // namespace
