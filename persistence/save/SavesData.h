#pragma once
// The slot index: one entry per save slot, the index being the slot number.

#include <memory>

#include "engine/reflect/Array.h"
#include "engine/reflect/ClassRegistry.h"
#include "persistence/save/GameSave.h"

class SavesData
{
    ENGINE_RECORD(SavesData)

public:
    engine::Array<std::shared_ptr<GameSave>> Saves;

    // The index of a fresh installation: every slot empty.
    static std::shared_ptr<SavesData> NewEmpty();
    // The entry of `slot`; null when the index has no such entry (an index read from a damaged or
    // foreign file may be short or hold nulls).
    GameSave* Slot(int slot) const;
};
