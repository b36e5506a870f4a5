// The save records as the program makes them: a fresh snapshot and a fresh slot index, and what
// they read back as from their files.

#include <gtest/gtest.h>

#include "engine/reflect/ClassBuilder.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SavesData.h"

namespace
{

TEST(SaveRecords, AFreshSnapshotHasEmptyListsAndNoStringsOrInventory)
{
    // Encodes a default-made snapshot and decodes it again, so the checks below see what survives
    // the file format, not just what the constructor sets.
    auto f = NrbfSaveFormat::ForSnapshots();
    auto bytes = NrbfSaveFormat::Encode(f, engine::Value::From(std::make_shared<SaveGame>()), "snapshot");
    ASSERT_TRUE(bytes);
    auto back = NrbfSaveFormat::Decode(f, *bytes, engine::TypeOf<std::shared_ptr<SaveGame>>(), "snapshot")
                    .Get<std::shared_ptr<SaveGame>>();
    ASSERT_TRUE(back);
    // Null and empty are different results here: these lists must come back present with no
    // entries, whereas InventoryObjects must come back null.
    for (const auto* list : {&back->collection, &back->TellersForAchieve})
    {
        ASSERT_FALSE(list->IsNull());
        EXPECT_TRUE(list->Empty());
    }
    ASSERT_FALSE(back->sceneObjects.IsNull());
    EXPECT_TRUE(back->sceneObjects.Empty());
    EXPECT_FALSE(back->Scene.has_value());
    EXPECT_FALSE(back->CurrentMapID.has_value());
    EXPECT_FALSE(back->ObjectInHandsID.has_value());
    EXPECT_TRUE(back->InventoryObjects.IsNull());
}

TEST(SaveRecords, AFreshSlotIndexHoldsEighteenEmptySlots)
{
    auto index = SavesData::NewEmpty();
    ASSERT_EQ(index->Saves.Length(), 18u);
    for (int slot = 0; slot < 18; ++slot)
    {
        ASSERT_NE(index->Slot(slot), nullptr);
        EXPECT_EQ(index->Slot(slot)->ID, 0);
        EXPECT_EQ(index->Slot(slot)->ScreenID, 0);
        // Neighbours must be separate objects, or writing one slot would change another. Slot 0 is
        // skipped because it has none before it.
        if (slot > 0)
        {
            EXPECT_NE(index->Slot(slot), index->Slot(slot - 1));
        }
    }
    // Both sides of the range 0 to 17 give null, as does slot 0 of an index not made by NewEmpty.
    EXPECT_EQ(index->Slot(-1), nullptr);
    EXPECT_EQ(index->Slot(18), nullptr);
    EXPECT_EQ(SavesData().Slot(0), nullptr) << "an index without entries";
}

} // namespace
