#include "core/inventory/ItemSpriteKeeper.h"

void ItemSpriteKeeper::Keep(const InventoryObjectRef& record)
{
    if (record && record->Sprite)
        _sprites[record->Key] = record->Sprite;
}

bool ItemSpriteKeeper::PutBack(const InventoryObjectRef& record) const
{
    if (!record || record->Sprite)
        return false;
    // Keyed, so a field that held another item when it was saved gets that item's picture or none.
    auto it = _sprites.find(record->Key);
    if (it == _sprites.end())
        return false;
    record->Sprite = it->second;
    return true;
}
