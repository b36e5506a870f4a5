// Fuzz target of the typed read a restore uses: any bytes read as a snapshot or as the slot index
// give a record tree or an empty value with a log line, and whatever is read writes back and reads
// again. LLVMFuzzerTestOneInput serves libFuzzer in a clang build; the driver below (any compiler,
// under the sanitizers) mutates a seed corpus for a given time, so the test run fuzzes with GCC too.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/Value.h"
#include "persistence/save/GameSave.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SavesData.h"
#include "persistence/save/SceneObject.h"

namespace
{

engine::Engine& TheEngine()
{
    static engine::Engine* engine = [] {
        engine::Log::SetEchoToStderr(false);
        return new engine::Engine(engine::EngineConfig{});
    }();
    return *engine;
}

template <class T>
void ReadWriteRead(const engine::NrbfFormatter& formatter, std::span<const uint8_t> bytes)
{
    const engine::TypeInfo& type = engine::TypeOf<std::shared_ptr<T>>();
    engine::Value read = NrbfSaveFormat::Decode(formatter, bytes, type, "fuzz");
    if (!read.Get<std::shared_ptr<T>>())
        return;
    auto again = NrbfSaveFormat::Encode(formatter, read, "fuzz");
    if (again && !NrbfSaveFormat::Decode(formatter, *again, type, "fuzz").Get<std::shared_ptr<T>>())
        __builtin_trap(); // the writer wrote what the reader refuses
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TheEngine();
    static const engine::NrbfFormatter snapshots = NrbfSaveFormat::ForSnapshots();
    static const engine::NrbfFormatter index = NrbfSaveFormat::ForSlotIndex();
    std::span<const uint8_t> bytes(data, size);
    ReadWriteRead<SaveGame>(snapshots, bytes);
    ReadWriteRead<SavesData>(index, bytes);
    return 0;
}

#ifndef GAME_LIBFUZZER
namespace
{

using Bytes = std::vector<uint8_t>;

// Seeds the game writes itself: an index with two slots and a snapshot with one object.
std::vector<Bytes> OwnSeeds()
{
    TheEngine();
    std::vector<Bytes> seeds;
    auto index = std::make_shared<SavesData>();
    index->Saves = engine::Array<std::shared_ptr<GameSave>>::Of({std::make_shared<GameSave>(), nullptr});
    if (auto b = NrbfSaveFormat::Encode(NrbfSaveFormat::ForSlotIndex(), engine::Value::From(index), "seed"))
        seeds.push_back(*b);
    auto save = std::make_shared<SaveGame>();
    auto object = std::make_shared<SceneObject>();
    object->name = "Seed";
    object->id = "seed-id";
    save->sceneObjects.Add(object);
    if (auto b = NrbfSaveFormat::Encode(NrbfSaveFormat::ForSnapshots(), engine::Value::From(save), "seed"))
        seeds.push_back(*b);
    return seeds;
}

void Mutate(Bytes& b, std::mt19937_64& random, const std::vector<Bytes>& corpus)
{
    auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random) : 0; };
    static const uint8_t interesting[] = {0, 1, 0x7F, 0x80, 0xFF, 0x10, 0x16, 0x0B};
    switch (pick(6))
    {
    case 0: // flip a bit
        if (!b.empty())
            b[pick(b.size())] ^= static_cast<uint8_t>(1u << pick(8));
        break;
    case 1: // an interesting byte
        if (!b.empty())
            b[pick(b.size())] = interesting[pick(sizeof interesting)];
        break;
    case 2: // cut
        if (!b.empty())
            b.resize(pick(b.size()));
        break;
    case 3: // repeat a range
        if (!b.empty())
        {
            size_t at = pick(b.size()), n = std::min<size_t>(pick(64) + 1, b.size() - at);
            Bytes part(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
            b.insert(b.begin() + static_cast<long>(pick(b.size())), part.begin(), part.end());
        }
        break;
    case 4: // splice another input's tail
    {
        const Bytes& other = corpus[pick(corpus.size())];
        if (!other.empty() && !b.empty())
        {
            b.resize(pick(b.size()));
            b.insert(b.end(), other.begin() + static_cast<long>(pick(other.size())), other.end());
        }
        break;
    }
    default: // a 32-bit length or id set to an extreme
        if (b.size() >= 4)
        {
            uint32_t v = pick(2) ? 0xFFFFFFFFu : static_cast<uint32_t>(pick(1u << 20));
            size_t at = pick(b.size() - 3);
            for (int k = 0; k < 4; ++k)
                b[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
        }
        break;
    }
}

} // namespace

// typed_read_fuzz [--seconds N] [--seed N] FILE_OR_FOLDER...
int main(int argc, char** argv)
{
    double seconds = 10;
    uint64_t seed = 1;
    std::vector<Bytes> corpus = OwnSeeds();
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc)
            seconds = std::stod(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            seed = std::stoull(argv[++i]);
        else
        {
            std::vector<std::filesystem::path> files;
            if (std::filesystem::is_directory(a))
                for (const auto& e : std::filesystem::directory_iterator(a))
                    files.push_back(e.path());
            else
                files.push_back(a);
            for (const auto& f : files)
            {
                std::ifstream in(f, std::ios::binary);
                corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
    }
    std::mt19937_64 random(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    for (const Bytes& b : corpus)
        LLVMFuzzerTestOneInput(b.data(), b.size()), ++runs;
    while (std::chrono::steady_clock::now() < end)
    {
        Bytes b = corpus[std::uniform_int_distribution<size_t>(0, corpus.size() - 1)(random)];
        const int rounds = std::uniform_int_distribution<int>(1, 8)(random);
        for (int r = 0; r < rounds; ++r)
            Mutate(b, random, corpus);
        LLVMFuzzerTestOneInput(b.data(), b.size());
        ++runs;
    }
    std::printf("typed read fuzz: %ld inputs from %zu seeds in %.0f s, no fault\n", runs, corpus.size(), seconds);
    return 0;
}
#endif
