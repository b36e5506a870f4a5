#pragma once
// The save manager of a gameplay scene: takes checkpoints (snapshots of the identified objects)
// and writes and reads the save slots.

#include "engine/object/Behaviour.h"

class SaveLoadMenu : public engine::Behaviour
{
    ENGINE_CLASS(SaveLoadMenu, engine::Behaviour)

public:
    static SaveLoadMenu* Instance();

    void Awake() override;

    // Snapshots the scene's identified objects.
    void CheckPointSave();
    // Writes the autosave slot (slot 0) from the last checkpoint.
    void AutoSave();
    int AutoSaves() const { return _autoSaves; }
    // Collects the scene's identified objects.
    void BuildObjectsList();
    // The current snapshot holds scene objects.
    bool SnapshotHasObjects() const { return _checkpoints > 0; }
    int Checkpoints() const { return _checkpoints; }

private:
    int _checkpoints = 0;
    int _autoSaves = 0;
};
