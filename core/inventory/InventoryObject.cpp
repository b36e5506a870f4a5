/*
 * Registers the inventory item's fields for reflection and takes an item out of play. Removal
 * first clears the panel slot, then follows one of two routes: a hand-carried item is released
 * through the player, while a stored one is cut out of the player's array and the survivors are
 * renumbered.
 */
#include "core/inventory/InventoryObject.h"

#include "core/character/PlayerCharacter.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"

ENGINE_DEFINE_CLASS(InventoryObject, "InventoryObject")
{
    builder.Field("Key", &InventoryObject::Key);
    builder.Field("UIRepresentation", &InventoryObject::UIRepresentation);
    builder.Field("InventoryIndex", &InventoryObject::InventoryIndex);
    builder.Field("Sprite", &InventoryObject::Sprite);
    builder.Field("HandObject", &InventoryObject::HandObject);
    builder.Field("HasEffect", &InventoryObject::HasEffect);
    builder.Field("EffectType", &InventoryObject::EffectType);
}

void InventoryObject::Destroy()
{
    if (engine::GameObject* slot = UIRepresentation.Get())
        engine::Engine::Destroy(slot);
    UIRepresentation = nullptr;

    PlayerCharacter* player = PlayerCharacter::Instance();
    if (HandObject)
    {
        // Carried items never sit in the inventory array.
        if (player)
            player->RemoveFromHands(nullptr, false);
        return;
    }
    if (!player || !player->PlayerInventory)
        return;

    // The item is found by identity: its InventoryIndex may be stale, and a second Destroy finds
    // nothing to remove.
    auto& items = player->PlayerInventory->InventoryObjects;
    size_t kept = 0;
    bool found = false;
    // The survivors are counted first because the new array is allocated at its exact size. Empty
    // entries are not counted, so they vanish too.
    for (size_t i = 0; i < items.Length(); ++i)
    {
        if (items[i].get() == this)
            found = true;
        else if (items[i])
            ++kept;
    }
    if (!found)
    {
        // An item without a key goes unreported.
        if (!Key.empty())
            engine::Log::Info("InventoryObject.Destroy: \"" + Key + "\" is not in the inventory");
        return;
    }
    auto next = engine::Array<InventoryObjectRef>::New(kept);
    size_t at = 0;
    for (size_t i = 0; i < items.Length(); ++i)
        if (items[i] && items[i].get() != this)
        {
            // With A, B, C stored and B destroyed, C moves from position 2 to 1 and its
            // InventoryIndex becomes 1.
            next[at] = items[i];
            next[at]->InventoryIndex = static_cast<int>(at);
            ++at;
        }
    items = next;
}
