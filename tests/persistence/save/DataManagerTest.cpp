// The slot index owner: one per run, the index read from its file, and what a damaged or odd index
// file reads as.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/scene/SceneManager.h"
#include "persistence/save/DataManager.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveStamp.h"
#include "tests/engine/serialization/NrbfTestFiles.h"
#include "tests/support/EngineTest.h"

namespace
{
using engine::GameObject;

// The fixture opens a scene but adds no owner and writes no index file, so each test sets up
// storage first and only then lets an owner or ReadIndex look at it.
class DataManagerTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Start");
    }
    // ASSERT_TRUE needs a function that returns void. A failed write ends this helper alone: the
    // test body goes on, with the failure already recorded.
    static void WriteFile(std::string_view name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(SaveFiles::WriteBytes(name, bytes));
    }
};

TEST_F(DataManagerTest, TheFirstOwnerIsKeptAndReadsTheIndexFileLaterOnesGo)
{
    // The file has to be written before the component is added: the slots are checked right after
    // AddComponent, with no Step between.
    WriteFile(SaveFileNames::kSlotIndex, nrbf_test::ReadBytes(nrbf_test::FixturePath("index-typical.wemosaves")));
    auto* first = GameObject::Create("Data")->AddComponent<DataManager>();
    EXPECT_EQ(DataManager::Instance(), first);
    EXPECT_EQ(first->GetGameObject()->GetScene(), E().Scenes().KeptScene());
    EXPECT_EQ(first->Saves()->Slot(0)->ID, -8584596303603541241);
    EXPECT_EQ(first->Saves()->Slot(2)->ScreenID, 41);

    GameObject* second = GameObject::Create("Data2");
    second->AddComponent<DataManager>();
    // The second owner's object is looked up only after a frame has run, so its removal may wait
    // until then.
    E().Step();
    EXPECT_EQ(GameObject::Find("Data2"), nullptr) << "a later owner destroys its own object";
    EXPECT_EQ(DataManager::GetOrCreate(), first);
}

TEST_F(DataManagerTest, WithoutAFileOrAnOwnerTheIndexIsEighteenEmptySlots)
{
    // Nothing is on storage and no owner was added, so this one call has to make the owner, log
    // that it did, and fill the index with empty slots.
    DataManager* made = DataManager::GetOrCreate();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Logs().ContainsSubstring("no slot index owner in the scene"));
    ASSERT_EQ(made->Saves()->Saves.Length(), 18u);
    for (int slot = 0; slot < 18; ++slot)
        EXPECT_EQ(made->Saves()->Slot(slot)->ID, 0);
    EXPECT_EQ(DataManager::GetOrCreate(), made);
}

TEST_F(DataManagerTest, ADamagedIndexIsKeptAsideAndTheSlotsOnStorageStayReachable)
{
    const std::vector<uint8_t> garbage = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05};
    WriteFile(SaveFileNames::kSlotIndex, garbage);
    // Three bytes are no readable snapshot. Slot 3 must still get a stamp, so the rebuild goes by
    // the file being there and not by its content.
    WriteFile(SaveFileNames::Snapshot(3), {1, 2, 3});
    auto index = DataManager::ReadIndex();
    ASSERT_TRUE(index);
    EXPECT_TRUE(Logs().ContainsSubstring("the slot index '/SavesData.wemosaves' is damaged"));
    EXPECT_EQ(*SaveFiles::ReadBytes("/SavesData.wemosaves.damaged.1"), garbage);
    ASSERT_EQ(index->Saves.Length(), 18u);
    // A stamp is a negative number in these files and an empty slot has ID 0, so a value below
    // zero means that the slot is taken.
    EXPECT_LT(index->Slot(3)->ID, 0) << "dated by its file";
    // Both stamps are turned into local ticks before they are subtracted, since the raw IDs are
    // encoded values. A day of tolerance leaves room for the time the test takes.
    EXPECT_LT(std::llabs(SaveStamp::ToLocalTicks(index->Slot(3)->ID) - SaveStamp::ToLocalTicks(SaveStamp::Now())),
              SaveStamp::kTicksPerDay)
        << "dated by its file's time, which is now";
    EXPECT_EQ(index->Slot(2)->ID, 0);
}

TEST_F(DataManagerTest, EachDamagedIndexIsKeptUnderItsOwnNumber)
{
    // The two damaged files differ in their last byte, so the checks below can tell which copy
    // went under which number and that the second did not replace the first.
    WriteFile(SaveFileNames::kSlotIndex, {0x00, 0x01});
    DataManager::ReadIndex();
    WriteFile(SaveFileNames::kSlotIndex, {0x00, 0x02});
    DataManager::ReadIndex();
    EXPECT_EQ(*SaveFiles::ReadBytes("/SavesData.wemosaves.damaged.1"), (std::vector<uint8_t>{0x00, 0x01}));
    EXPECT_EQ(*SaveFiles::ReadBytes("/SavesData.wemosaves.damaged.2"), (std::vector<uint8_t>{0x00, 0x02}));
    EXPECT_TRUE(Logs().ContainsSubstring("is damaged; it is kept as '/SavesData.wemosaves.damaged.2'"));
}

TEST_F(DataManagerTest, AMissingIndexIsRebuiltFromTheSlotFilesPresent)
{
    // Slots 0 and 9 are taken and slot 1 is not, which shows that each stamp lands on its own slot
    // and the gap between them stays empty.
    WriteFile(SaveFileNames::Snapshot(0), {1, 2, 3});
    WriteFile(SaveFileNames::Snapshot(9), {1, 2, 3});
    auto index = DataManager::ReadIndex();
    ASSERT_EQ(index->Saves.Length(), 18u);
    EXPECT_LT(index->Slot(0)->ID, 0);
    EXPECT_LT(index->Slot(9)->ID, 0);
    EXPECT_EQ(index->Slot(1)->ID, 0);
    EXPECT_TRUE(Logs().ContainsSubstring("the slot index '/SavesData.wemosaves' is missing"));
}

TEST_F(DataManagerTest, AnIndexOfAnotherLengthIsReadAsEighteenSlots)
{
    // The array has 3 entries and entry 1 stays null, so the read has two things to mend: a hole
    // inside the file's range and the 15 slots past its end.
    auto shorter = std::make_shared<SavesData>();
    shorter->Saves = engine::Array<std::shared_ptr<GameSave>>::New(3);
    shorter->Saves[0] = std::make_shared<GameSave>();
    shorter->Saves[0]->ID = 77;
    shorter->Saves[2] = std::make_shared<GameSave>();
    auto bytes = NrbfSaveFormat::Encode(NrbfSaveFormat::ForSlotIndex(), engine::Value::From(shorter), "index");
    ASSERT_TRUE(bytes);
    WriteFile(SaveFileNames::kSlotIndex, *bytes);
    auto index = DataManager::ReadIndex();
    ASSERT_EQ(index->Saves.Length(), 18u);
    EXPECT_EQ(index->Slot(0)->ID, 77);
    for (int slot = 1; slot < 18; ++slot)
        ASSERT_NE(index->Slot(slot), nullptr) << slot;
    // One warning covers the whole repair, however many slots had to be filled in.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1u);
}

} // namespace
