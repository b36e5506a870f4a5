/*
 * Holds the slot index: a fresh one gets a new entry for each slot, and lookups check the bounds
 * before touching the array.
 */
#include "persistence/save/SavesData.h"

#include "engine/reflect/ClassBuilder.h"
#include "persistence/save/SaveFileNames.h"

ENGINE_DEFINE_CLASS(SavesData, "SavesData") { builder.Field("Saves", &SavesData::Saves); }

std::shared_ptr<SavesData> SavesData::NewEmpty()
{
    auto index = std::make_shared<SavesData>();
    index->Saves = engine::Array<std::shared_ptr<GameSave>>::New(SaveFileNames::kSlotCount);
    for (auto& entry : index->Saves)
        entry = std::make_shared<GameSave>();
    return index;
}

GameSave* SavesData::Slot(int slot) const
{
    // The sign is tested first because a negative slot cast to size_t would become a huge number.
    if (slot < 0 || static_cast<size_t>(slot) >= Saves.Length())
        return nullptr;
    return Saves[static_cast<size_t>(slot)].get();
}
