#pragma once
// A snapshot of the game at a checkpoint: the identified scene objects, the scene and its current
// walk map, the carried object, the inventory, the collection book and the storytellers met. One
// is the save manager's current snapshot; each slot file holds one.

#include <memory>
#include <optional>
#include <string>

#include "core/inventory/InventoryObject.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/List.h"
#include "persistence/save/SceneObject.h"

class SaveGame
{
    ENGINE_RECORD(SaveGame)

public:
    engine::List<std::shared_ptr<SceneObject>> sceneObjects = engine::List<std::shared_ptr<SceneObject>>::New();
    std::optional<std::string> Scene;
    // The identity of the walk map that was current.
    std::optional<std::string> CurrentMapID;
    // The identity of the object the cube head carries; null with empty hands.
    std::optional<std::string> ObjectInHandsID;
    // Null when the inventory never held an item.
    engine::Array<InventoryObjectRef> InventoryObjects;
    // The creature IDs of the collection book.
    engine::List<std::string> collection = engine::List<std::string>::New();
    engine::List<std::string> TellersForAchieve = engine::List<std::string>::New();
};
