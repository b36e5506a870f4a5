#include "persistence/save/NrbfSaveFormat.h"

#include "engine/log/Log.h"
#include "persistence/save/SaveSurrogates.h"

namespace
{
engine::NrbfNames Names(NrbfSaveFormat::StreamNames streamNames)
{
    engine::NrbfNames names;
    names.gameLibrary = NrbfSaveFormat::kGameLibrary;
    names.engineLibrary = NrbfSaveFormat::kEngineLibrary;
    names.streamNames = std::move(streamNames);
    // The effect enumeration is registered by its short name; the files carry its full name.
    names.streamNames.emplace("EffectType", "Assets.Scripts.Effects.EffectType");
    return names;
}
} // namespace

// The game's own formatters are made once per process: copies share the surrogates and the type
// index, whose building costs more than encoding a typical save.
engine::NrbfFormatter NrbfSaveFormat::ForSnapshots(StreamNames streamNames)
{
    static const engine::NrbfFormatter shared(Names({}), SaveSurrogates::ForSaveManager());
    return streamNames.empty() ? shared
                               : engine::NrbfFormatter(Names(std::move(streamNames)), SaveSurrogates::ForSaveManager());
}

engine::NrbfFormatter NrbfSaveFormat::ForSlotIndex(StreamNames streamNames)
{
    static const engine::NrbfFormatter shared(Names({}), SaveSurrogates::ForSlotIndex());
    return streamNames.empty() ? shared
                               : engine::NrbfFormatter(Names(std::move(streamNames)), SaveSurrogates::ForSlotIndex());
}

std::optional<std::vector<uint8_t>> NrbfSaveFormat::Encode(const engine::NrbfFormatter& formatter,
                                                           const engine::Value& root, std::string_view what)
{
    auto bytes = formatter.Serialize(root);
    if (!bytes)
    {
        engine::Log::Error(engine::Str("Save data ", what, " cannot be written: ", bytes.error));
        return std::nullopt;
    }
    return std::move(bytes.value);
}

engine::Value NrbfSaveFormat::Decode(const engine::NrbfFormatter& formatter, std::span<const uint8_t> bytes,
                                     const engine::TypeInfo& rootType, std::string_view what)
{
    auto root = formatter.Deserialize(bytes, rootType);
    if (!root)
    {
        engine::Log::Error(engine::Str("Save data ", what, " cannot be read: ", root.error));
        return {};
    }
    return root.value;
}
