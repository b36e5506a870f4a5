#pragma once
// The save manager of a gameplay scene: takes checkpoints (snapshots of the identified objects)
// and writes and reads the save slots.

#include <memory>

#include "engine/object/Behaviour.h"
#include "persistence/save/ObjectComponent.h"
#include "persistence/save/SceneObject.h"

namespace engine
{
class GameObject;
class Component;
} // namespace engine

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

    // The record of one object: identity, transform, active flag and its captured components; null
    // (with a log line) for a missing object.
    static std::shared_ptr<SceneObject> PackGameObject(engine::GameObject* object);
    // The record of one component: its class's full name and its captured fields with their current
    // values (shared values are the field's own objects, not copies).
    static std::shared_ptr<ObjectComponent> PackComponent(const engine::Component& component);

private:
    int _checkpoints = 0;
    int _autoSaves = 0;
};
