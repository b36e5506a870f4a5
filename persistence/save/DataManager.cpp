/*
 * Loads the slot index and holds it in memory for the run. Awake registers the instance and reads
 * the index; Saves reads it on demand when none is held. ReadIndex decodes the file and normalises
 * it, or rebuilds the index from the snapshot files when the index file is missing or cannot be
 * decoded.
 */
#include "persistence/save/DataManager.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveStamp.h"

ENGINE_DEFINE_CLASS(DataManager, "DataManager") { builder.Private("_saves", &DataManager::_saves).DontSave(); }

namespace
{
// Only ID is recovered, from the snapshot file's last write time; ScreenID keeps the value
// NewEmpty gave it. A slot with no snapshot, or whose time cannot be read, keeps its initial ID.
std::shared_ptr<SavesData> Rebuilt()
{
    auto index = SavesData::NewEmpty();
    for (int slot = 0; slot < SaveFileNames::kSlotCount; ++slot)
    {
        std::string file = SaveFileNames::Snapshot(slot);
        if (!SaveFiles::Exists(file))
            continue;
        if (auto ticks = SaveFiles::LastWriteUtcTicks(file))
            index->Slot(slot)->ID = SaveStamp::FromUtcTicks(*ticks);
    }
    return index;
}

// 18 entries, none null: the rest of the game indexes the slots without checking.
void Normalise(SavesData& index)
{
    size_t n = static_cast<size_t>(SaveFileNames::kSlotCount);
    bool changed = index.Saves.Length() != n;
    auto saves = engine::Array<std::shared_ptr<GameSave>>::New(n);
    for (size_t i = 0; i < n; ++i)
    {
        // With 5 entries read, slots 5 to 17 get new empty saves; with 20, entries 18 and 19 are
        // dropped.
        saves[i] = i < index.Saves.Length() ? index.Saves[i] : nullptr;
        if (!saves[i])
        {
            saves[i] = std::make_shared<GameSave>();
            changed = true;
        }
    }
    // Logged before the new array is stored, so the message gives the length as it was read.
    if (changed)
        engine::Log::Warning(engine::Str("the slot index held ", index.Saves.Length(),
                                         " entries or empty ones; it is read as 18 slots"));
    index.Saves = saves;
}
} // namespace

DataManager* DataManager::Instance() { return engine::Instance<DataManager>::Peek(); }

DataManager* DataManager::GetOrCreate()
{
    if (DataManager* d = engine::Instance<DataManager>::Find())
        return d;
    engine::Log::Info("DataManager: no slot index owner in the scene; one is made for the run");
    return engine::Instance<DataManager>::GetOrCreate();
}

void DataManager::Awake()
{
    // A later instance stops here, so it does not read the file.
    if (!engine::Instance<DataManager>::Register(this))
        return;
    if (!GetGameObject()->ParentObject())
        GetGameObject()->DontDestroyOnLoad();
    _saves = ReadIndex();
}

const std::shared_ptr<SavesData>& DataManager::Saves()
{
    // Covers a call made before Awake has run, and a null passed to SetSaves.
    if (!_saves)
        _saves = ReadIndex();
    return _saves;
}

std::shared_ptr<SavesData> DataManager::ReadIndex()
{
    std::string_view file = SaveFileNames::kSlotIndex;
    if (!SaveFiles::Exists(file))
    {
        // Slots on storage without an index (a lost or deleted one) stay reachable; the next
        // slot write would otherwise index them as empty.
        auto index = Rebuilt();
        // Warns only if a slot with a nonzero ID was found, so a first run with no saves stays
        // quiet.
        for (int slot = 0; slot < SaveFileNames::kSlotCount; ++slot)
            if (index->Slot(slot)->ID != 0)
            {
                engine::Log::Warning(engine::Str("the slot index '", file,
                                                 "' is missing; the slots are read from the snapshot files present"));
                break;
            }
        return index;
    }
    auto index = SaveFiles::Read<SavesData>(file, NrbfSaveFormat::ForSlotIndex());
    if (!index)
    {
        // A failed copy does not stop the rebuild; the log then says "(no copy)".
        auto copy = SaveFiles::KeepDamagedCopy(file);
        engine::Log::Error(engine::Str("the slot index '", file, "' is damaged; it is kept as '",
                                       copy.value_or("(no copy)"),
                                       "' and the slots are read from the snapshot files present"));
        return Rebuilt();
    }
    Normalise(*index);
    return index;
}
