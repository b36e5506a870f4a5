#pragma once
// The save files in the persistent data folder, by their names ("/SavesData.wemosaves",
// "/3.wemosave"). A write replaces the whole file in one step, so a crash or a full storage during
// the write leaves the previous file as it was; a failure is one log line and a false result.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ClassBuilder.h"
#include "engine/serialization/NrbfFormatter.h"
#include "persistence/save/NrbfSaveFormat.h"

class SaveFiles
{
public:
    static bool Exists(std::string_view name);
    // The file's bytes; nothing (with one log line) when it cannot be read.
    static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view name);
    static bool WriteBytes(std::string_view name, std::span<const uint8_t> bytes);
    // Two files replaced as one change: either both hold their new bytes or both keep their old ones.
    static bool WriteTogether(std::string_view first, std::span<const uint8_t> firstBytes, std::string_view second,
                              std::span<const uint8_t> secondBytes);
    // A numbered copy of a damaged file beside it (earlier copies are kept); the copy's name, or
    // nothing (with one log line).
    static std::optional<std::string> KeepDamagedCopy(std::string_view name);
    // A copy of the file beside it under `copyName`, replacing an older copy.
    static bool Copy(std::string_view name, std::string_view copyName);
    // The file's last change, as universal ticks since year 1; nothing when it cannot be told.
    static std::optional<int64_t> LastWriteUtcTicks(std::string_view name);

    // The file decoded as an R; null (with one log line) when it is unreadable or not such a file.
    template <class R>
    static std::shared_ptr<R> Read(std::string_view name, const engine::NrbfFormatter& formatter)
    {
        auto bytes = ReadBytes(name);
        if (!bytes)
            return nullptr;
        engine::Value root = NrbfSaveFormat::Decode(formatter, *bytes, engine::TypeOf<std::shared_ptr<R>>(), name);
        return root.Get<std::shared_ptr<R>>();
    }
};
