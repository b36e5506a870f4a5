/*
 * Checks that an item record restored without a picture gets one back from a keeper filled earlier
 * with the scene's records. The single test hands records to Keep, then offers others to PutBack,
 * which matches them by Key, fills in a missing Sprite and reports whether it did.
 */
#include <gtest/gtest.h>

#include "core/inventory/ItemSpriteKeeper.h"
#include "engine/render/Sprite.h"

namespace
{

InventoryObjectRef Item(const std::string& key, std::shared_ptr<engine::Sprite> sprite = nullptr)
{
    auto item = std::make_shared<InventoryObject>();
    item->Key = key;
    item->Sprite = std::move(sprite);
    return item;
}

TEST(ItemSpriteKeeperTest, ARestoredRecordGetsTheScenesPictureForItsKeyAndKeepsItsFields)
{
    auto carrot = engine::Sprite::Create(nullptr, {0, 0, 1, 1});
    auto mask = engine::Sprite::Create(nullptr, {0, 0, 1, 1});
    auto other = engine::Sprite::Create(nullptr, {0, 0, 1, 1});
    ItemSpriteKeeper keeper;
    keeper.Keep(Item("Carrot", carrot));
    keeper.Keep(Item("Mask", mask));
    keeper.Keep(Item("Empty"));
    // Both Keep and PutBack have to accept a null reference; PutBack answers false for it at the
    // end of the test.
    keeper.Keep(nullptr);

    auto restored = Item("Carrot");
    // Both fields are set before PutBack, so a keeper that swapped in the whole kept record
    // instead of its picture alone would fail the checks below.
    restored->InventoryIndex = 3;
    restored->HasEffect = true;
    EXPECT_TRUE(keeper.PutBack(restored));
    EXPECT_EQ(restored->Sprite, carrot);
    EXPECT_EQ(restored->InventoryIndex, 3);
    EXPECT_TRUE(restored->HasEffect);

    struct Case
    {
        InventoryObjectRef record;
        std::shared_ptr<engine::Sprite> expected;
    };
    const Case untouched[] = {
        {Item("Mask", other), other}, // a record that still has a picture keeps it
        {Item("Pipe"), nullptr},      // a key the scene never showed
        {Item("Empty"), nullptr},     // the scene's record had no picture either
    };
    for (const Case& c : untouched)
    {
        SCOPED_TRACE(c.record->Key);
        EXPECT_FALSE(keeper.PutBack(c.record));
        EXPECT_EQ(c.record->Sprite, c.expected);
    }
    EXPECT_FALSE(keeper.PutBack(nullptr));
}

} // namespace
