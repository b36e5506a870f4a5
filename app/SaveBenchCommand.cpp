// "game save-bench FILE [N]": times the save codec on a player's file: the file is read N times
// the way the game reads it (a slot file as a snapshot, a ".wemosaves" file as the slot index) and
// what was read is written N times; the medians come on two lines, "decode US" and "encode US".

#include <algorithm>
#include <chrono>
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/AppCommand.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SavesData.h"

namespace
{

// Takes a copy, since sorting reorders it. With an even number of values it gives the upper of the
// two middle ones: 1, 2, 3, 4 gives 3. An empty list gives 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Times each round on its own and returns the microseconds per round, so that the median can
// ignore a few slow ones. Whatever fn returns is dropped.
template <class Fn>
std::vector<double> Time(int rounds, Fn&& fn)
{
    std::vector<double> us;
    // Reserving up front avoids reallocating the list between rounds.
    us.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i)
    {
        auto start = std::chrono::steady_clock::now();
        fn();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return us;
}

int SaveBench(const app::AppOptions& options, const std::vector<std::string>& args)
{
    int rounds = 100;
    // The tests run left to right: args[1] is read only once there are two arguments, and the
    // range is checked only after the number parsed. Without a second argument rounds stays 100.
    if (args.empty() || args.size() > 2 ||
        (args.size() == 2 && (std::from_chars(args[1].data(), args[1].data() + args[1].size(), rounds).ec != std::errc() ||
                              rounds < 1 || rounds > 1000000)))
    {
        std::cerr << "save-bench: give a save file and, optionally, a number of rounds (1 to 1000000)\n";
        return 2;
    }
    std::ifstream in(args[0], std::ios::binary);
    if (!in)
    {
        std::cerr << "save-bench: '" << args[0] << "' cannot be opened\n";
        return 1;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    engine::Log::SetEchoToStderr(false);
    engine::EngineConfig config;
    config.contentDir = options.contentDir;
    engine::Engine engine(config);
    // The file name alone picks the format and the matching type; the content is not consulted, so
    // a slot index under another name is read as a snapshot.
    const bool index = args[0].ends_with(".wemosaves");
    const engine::NrbfFormatter formatter = index ? NrbfSaveFormat::ForSlotIndex() : NrbfSaveFormat::ForSnapshots();
    const engine::TypeInfo& type =
        index ? engine::TypeOf<std::shared_ptr<SavesData>>() : engine::TypeOf<std::shared_ptr<SaveGame>>();
    // One untimed decode first: it rejects a file that cannot be read before any round is spent,
    // and gives the value that the encode rounds write.
    engine::Value value = NrbfSaveFormat::Decode(formatter, bytes, type, args[0]);
    if (!value.HasValue() || value.IsNull())
    {
        std::cerr << "save-bench: '" << args[0] << "' is not a save file the game reads (game save-check says why)\n";
        return 1;
    }
    // Both loops work in memory, on the bytes and the value already loaded, so disk access is not
    // part of either figure.
    const std::vector<double> decode = Time(rounds, [&] { (void)NrbfSaveFormat::Decode(formatter, bytes, type, args[0]); });
    const std::vector<double> encode = Time(rounds, [&] { (void)NrbfSaveFormat::Encode(formatter, value, args[0]); });
    std::cout << "decode " << Median(decode) << "\nencode " << Median(encode) << "\n";
    return 0;
}

const app::AppCommand command("save-bench", "FILE [N]   time the save codec on a file: the median microseconds of N "
                                            "decodes and N encodes (default 100)",
                              SaveBench);

} // namespace
