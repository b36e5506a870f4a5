#pragma once
// An item of the player's inventory. Shared by reference between the floor item that carries it,
// the inventory array, its panel slot and the save snapshot.

#include <memory>
#include <string>

#include "engine/object/HandleType.h"
#include "engine/reflect/ClassRegistry.h"

class InventoryObject
{
    ENGINE_RECORD(InventoryObject)

public:
    std::string Key;
    engine::Handle<engine::GameObject> UIRepresentation;
    int InventoryIndex = 0;
    bool HandObject = false;
    bool HasEffect = false;
};

using InventoryObjectRef = std::shared_ptr<InventoryObject>;
