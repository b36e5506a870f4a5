#pragma once
// Saves write an item record's sprite as an empty record, so an item record held in a saved field
// comes back from a restore without its picture. The owner remembers the pictures the scene gave
// its records before the restore (in Awake) and puts them back afterwards (in Start); the saved
// record itself stays, only its missing sprite is filled in.

#include <map>
#include <memory>
#include <string>

#include "core/inventory/InventoryObject.h"

class ItemSpriteKeeper
{
public:
    // Remembers the record's sprite under its Key; a record without one is skipped.
    void Keep(const InventoryObjectRef& record);
    // A record without a sprite gets the one remembered for its Key; true when one was put back.
    bool PutBack(const InventoryObjectRef& record) const;

private:
    std::map<std::string, std::shared_ptr<engine::Sprite>> _sprites;
};
