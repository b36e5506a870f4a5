/*
 * Turns save names into paths through PersistentData and reads or replaces whole files there.
 * Writes first make sure the folder exists, then leave the replacing to PersistentData, which
 * takes the bytes as text views. Copy is built from ReadBytes and WriteBytes, so it reports
 * failures as they do.
 */
#include "persistence/save/SaveFiles.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/PersistentData.h"

namespace
{
// 1970-01-01 00:00:00 in ticks of 100 ns since year 1.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// A view of the same memory, not a copy: the bytes must outlive its use.
std::string_view Text(std::span<const uint8_t> bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
} // namespace

bool SaveFiles::Exists(std::string_view name)
{
    // With an error code the check does not throw; a failed lookup counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(engine::PersistentData::File(name), ec);
}

std::optional<std::vector<uint8_t>> SaveFiles::ReadBytes(std::string_view name)
{
    std::string path = engine::PersistentData::File(name);
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        engine::Log::Error(engine::Str("save file '", path, "' cannot be opened"));
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, which is a successful read and differs from nothing.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        engine::Log::Error(engine::Str("save file '", path, "' cannot be read"));
        return std::nullopt;
    }
    return bytes;
}

bool SaveFiles::WriteBytes(std::string_view name, std::span<const uint8_t> bytes)
{
    if (!engine::PersistentData::EnsureFolder())
        return false;
    return engine::PersistentData::WriteFileAtomically(engine::PersistentData::File(name), Text(bytes));
}

bool SaveFiles::WriteTogether(std::string_view first, std::span<const uint8_t> firstBytes, std::string_view second,
                              std::span<const uint8_t> secondBytes)
{
    if (!engine::PersistentData::EnsureFolder())
        return false;
    return engine::PersistentData::WriteFilesTogether({{engine::PersistentData::File(first), Text(firstBytes)},
                                                       {engine::PersistentData::File(second), Text(secondBytes)}});
}

std::optional<std::string> SaveFiles::KeepDamagedCopy(std::string_view name)
{
    // The copy comes back as a full path, so the folder's length is cut from its front below.
    auto copy = engine::PersistentData::KeepDamagedCopy(engine::PersistentData::File(name));
    if (!copy)
        return std::nullopt;
    // Named as the save files are: from the folder's slash on.
    return copy->substr(engine::PersistentData::Path().size());
}

bool SaveFiles::Copy(std::string_view name, std::string_view copyName)
{
    auto bytes = ReadBytes(name);
    // A failed read ends here before any write, so an older copy stays as it was.
    return bytes && WriteBytes(copyName, *bytes);
}

std::optional<int64_t> SaveFiles::LastWriteUtcTicks(std::string_view name)
{
    std::error_code ec;
    auto when = std::filesystem::last_write_time(engine::PersistentData::File(name), ec);
    if (ec)
        return std::nullopt;
    // The file clock's epoch depends on the platform, so the time is converted to the system
    // clock, which counts from 1970.
    auto since = std::chrono::file_clock::to_sys(when).time_since_epoch();
    // One tick is 100 ns: a file changed one second after the epoch adds 1,000,000,000 / 100 =
    // 10,000,000 ticks. Anything finer than a tick is dropped.
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}
