#pragma once
// The save manager: keeps one in-memory snapshot of the game (the checkpoint), writes it to a save
// slot on request and restores a slot. It survives scene loads, so play state passes from one scene
// to the next through its snapshot.
//
// A checkpoint is cheap and writes nothing: it records every identified object (ObjectIdentifier)
// with its transform, active flag and captured component fields (FieldCapture), the scene, the
// current walk map, the carried object, the inventory, the collection book and the storytellers met.
// A slot write encodes the snapshot and the slot index, writes both files (each replaced in one
// step) and copies them to the cloud. Slot 0 is the autosave.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "persistence/save/ObjectComponent.h"
#include "persistence/save/ObjectIdentifier.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SceneObject.h"
#include "persistence/services/CloudSaveMerge.h"

namespace engine
{
class AsyncOperation;
class GameObject;
class Component;
} // namespace engine

class SaveLoadMenu : public engine::Behaviour
{
    ENGINE_CLASS(SaveLoadMenu, engine::Behaviour)

public:
    // The manager in use: the registered one, or else the first in the open scenes, which is then
    // registered and kept across scene loads. Null when no open scene holds one.
    static SaveLoadMenu* Instance();

    void Awake() override;

    // ---- checkpoints ----
    // Collects every identity component of the open scenes (inactive objects included); the player
    // calls it when it is enabled, and each checkpoint visits this list.
    void BuildObjectsList();
    // Takes a checkpoint. The new snapshot replaces the current one only once it is complete.
    void CheckPointSave();
    // The checkpoints taken in this process, counted from 1; each is logged as it is taken.
    static int CheckpointCount();
    // The current snapshot holds scene objects.
    bool SnapshotHasObjects() const { return _saveGame && !_saveGame->sceneObjects.Empty(); }
    // Appends the record of one object to the current snapshot.
    void AddObjectForSave(engine::GameObject* object);

    // The record of one object: identity, transform, active flag and its captured components; null
    // (with a log line) for a missing object.
    static std::shared_ptr<SceneObject> PackGameObject(engine::GameObject* object);
    // The record of one component: its class's full name and its captured fields with their current
    // values (shared values are the field's own objects, not copies).
    static std::shared_ptr<ObjectComponent> PackComponent(const engine::Component& component);

    // ---- slot writes ----
    // Stamps slot 0 with now and the current screen and writes it from the current snapshot.
    bool AutoSave();
    // Writes the snapshot file of `slot` and the slot index (stamped by the caller), then copies
    // both to the cloud and has the pause menu refresh the slot. Nothing is written when either
    // cannot be encoded; false (with a log line) on any failure. `withDelay` changes nothing.
    bool SaveToSlot(int slot, bool withDelay = false);

    // ---- restoring ----
    // Reads the slot's file and restores it over a freshly loaded copy of its scene; the restore
    // completes over several frames. A missing slot file does nothing; an unreadable one is one log
    // line, and the game and the current snapshot stay as they are.
    void LoadGame(int slot);
    // Refills the collection book from the current snapshot (the book calls it before its first frame).
    void CheckoutCollectionFromStart();
    // Writes a record's saved components onto an object: missing components are added by class
    // name, saved fields set by name (names the class no longer has are skipped).
    static void UnpackComponents(engine::GameObject* object, const SceneObject& record);
    // The object of a record: found by identity in the open scenes, or re-created from its
    // template; placed, named, scaled and given its saved components. Null when neither works.
    engine::GameObject* UnpackGameObject(const SceneObject& record);

    // ---- state ----
    // The current snapshot.
    std::shared_ptr<SaveGame> _saveGame = std::make_shared<SaveGame>();
    // True while a save is being restored.
    bool Loading = false;
    // Autosaves written in the active scene.
    int AutoSaves() const { return _autoSaves; }
    const std::vector<engine::Handle<ObjectIdentifier>>& ObjectsToSerialize() const { return _objectsToSerialize; }

private:
    using RestoredObjects = std::vector<std::pair<std::shared_ptr<SceneObject>, engine::Handle<engine::GameObject>>>;

    void LoadingStarted(const std::shared_ptr<engine::AsyncOperation>& load);
    void LoadingProgress_Completed();
    void FinishLoading();
    engine::Routine AwaitLoad(engine::Handle<engine::GameObject> window, RestoredObjects map,
                              std::shared_ptr<SaveGame> loadedGame);
    engine::Routine WatchLoad(std::shared_ptr<engine::AsyncOperation> load);
    // Ends a restore that cannot go on; the game and the current snapshot stay as they are.
    void AbandonLoading(const std::string& why);
    ObjectIdentifier* FindIdentity(const std::string& id) const;

    std::vector<engine::Handle<ObjectIdentifier>> _objectsToSerialize;
    int _currSlot = 0;
    std::shared_ptr<SaveGame> _currentlyLoading;
    int _autoSaves = 0;
    int _autoSavesScene = -1;
    // While a restore unpacks its records: the identities of the open scenes by id, first one found.
    std::map<std::string, engine::Handle<ObjectIdentifier>, std::less<>> _identityIndex;
    bool _indexed = false;
    // The map and carried object last reported as lacking an identity, so each is reported once.
    engine::Handle<engine::GameObject> _reportedMap;
    engine::Handle<engine::GameObject> _reportedHands;

public:
    // Once per run, after sign-in: brings the device's slots up to date with the cloud's copies
    // (CloudSaveMerge); nothing waits for it.
    void StartLoading();
    const CloudSaveMerge* CloudMerge() const { return _cloudMerge.get(); }

private:
    std::unique_ptr<CloudSaveMerge> _cloudMerge;
};

