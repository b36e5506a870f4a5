#pragma once
// An item of the player's inventory. Shared by reference between the floor item that carries it,
// the inventory array, its panel slot and the save snapshot.

#include <memory>
#include <string>

#include "core/effects/EffectType.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine
{
class Sprite;
}

class InventoryObject
{
    ENGINE_RECORD(InventoryObject)

public:
    std::string Key;
    engine::Handle<engine::GameObject> UIRepresentation;
    int InventoryIndex = 0;
    // The slot's picture; none: the panel's picture for Key.
    std::shared_ptr<engine::Sprite> Sprite;
    bool HandObject = false;
    bool HasEffect = false;
    ::EffectType EffectType = ::EffectType::Null;

    // Removes the item from play: its slot goes, a carried item is put down, an inventory item
    // leaves the player's inventory (the others close up and are renumbered).
    void Destroy();
};

using InventoryObjectRef = std::shared_ptr<InventoryObject>;
