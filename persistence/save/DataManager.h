#pragma once
// The owner of the slot index in memory. The first one of the run registers itself, is kept across
// scene loads and reads the index file; a later one destroys its own object.

#include <memory>

#include "engine/object/Behaviour.h"
#include "persistence/save/SavesData.h"

class DataManager : public engine::Behaviour
{
    ENGINE_CLASS(DataManager, engine::Behaviour)

public:
    // The registered owner; null when there is none.
    static DataManager* Instance();
    // The registered owner, or one made for the run (with a log line) when no scene held one, so
    // that a slot write never fails for want of an index.
    static DataManager* GetOrCreate();

    void Awake() override;

    // The slot index: read from its file on first use, or 18 empty slots when there is no file.
    const std::shared_ptr<SavesData>& Saves();
    void SetSaves(std::shared_ptr<SavesData> saves) { _saves = std::move(saves); }

    // The index as stored. A damaged file is kept beside it as "/SavesData.wemosaves.damaged.N" and
    // the index is rebuilt from the snapshot files present (each dated by its file's time), so no
    // saved slot drops out of reach; an index of the wrong length is brought to 18 slots.
    static std::shared_ptr<SavesData> ReadIndex();

private:
    std::shared_ptr<SavesData> _saves;
};
