#pragma once
// The save files' encoding: the stream names of the game's and the engine's libraries, the
// formatters of the snapshot files and of the slot index, and encode and decode steps that report a
// failure as one log line and an empty result.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfFormatter.h"

class NrbfSaveFormat
{
public:
    static constexpr const char* kGameLibrary = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr const char* kEngineLibrary = "EngineCore, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // Stream names of classes whose registry names differ from them (registry name -> stream name).
    using StreamNames = std::map<std::string, std::string, std::less<>>;

    // The snapshot files ("/<slot>.wemosave"): all eight engine surrogates.
    static engine::NrbfFormatter ForSnapshots(StreamNames streamNames = {});
    // The slot index ("/SavesData.wemosaves"): the same without the interface transform.
    static engine::NrbfFormatter ForSlotIndex(StreamNames streamNames = {});

    // The bytes of `root`; nothing (and one log line naming `what`) when it cannot be written.
    static std::optional<std::vector<uint8_t>> Encode(const engine::NrbfFormatter& formatter, const engine::Value& root,
                                                      std::string_view what);
    // The root of `bytes`, of `rootType`; an empty value (and one log line naming `what`) when the
    // bytes are not such a file.
    static engine::Value Decode(const engine::NrbfFormatter& formatter, std::span<const uint8_t> bytes,
                                const engine::TypeInfo& rootType, std::string_view what);
};
