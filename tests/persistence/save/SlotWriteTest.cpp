// Slot writes: the snapshot file and the slot index on storage, their cloud copies, the pause
// menu's refresh, and what a failed write leaves behind.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/PersistentData.h"

#include "engine/reflect/ClassBuilder.h"
#include "persistence/save/DataManager.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveServices.h"
#include "tests/persistence/save/SaveManagerFixture.h"
#include "tests/persistence/save/SaveTestComponents.h"

namespace
{
using engine::GameObject;

// Decodes the slot's file from storage, not from the manager's memory, so a check on the result
// covers the bytes that were written. The pointer can be empty, so callers assert it before
// following it.
std::shared_ptr<SaveGame> ReadSlot(int slot)
{
    return SaveFiles::Read<SaveGame>(SaveFileNames::Snapshot(slot), NrbfSaveFormat::ForSnapshots());
}

// Reads the index as the file holds it. DataManager keeps its own copy in memory, and the tests
// compare the two sides separately.
std::shared_ptr<SavesData> ReadIndex()
{
    return SaveFiles::Read<SavesData>(SaveFileNames::kSlotIndex, NrbfSaveFormat::ForSlotIndex());
}

class SlotWriteTest : public SaveManagerFixture
{
protected:
    // The lever gets its count before BuildObjectsList and CheckPointSave run, so the checkpoint
    // holds Count 2. A save writes what the last checkpoint captured: a test that changes the
    // lever must call CheckPointSave again before saving.
    void SetUp() override
    {
        SaveManagerFixture::SetUp();
        lever = Identified("Lever", "lever-id")->AddComponent<save_test::Holder>();
        lever->Count = 2;
        saves->BuildObjectsList();
        saves->CheckPointSave();
    }
    // Belongs to the object it was added to, so it is not deleted here.
    save_test::Holder* lever = nullptr;
};

TEST_F(SlotWriteTest, AnAutosaveWritesTheSnapshotAndTheStampedIndexAndCopiesBothToTheCloud)
{
    // The checkpoint taken in SetUp stays in memory: no index file exists until a slot is saved.
    EXPECT_FALSE(SaveFiles::Exists(SaveFileNames::kSlotIndex));
    ASSERT_TRUE(saves->AutoSave());
    EXPECT_TRUE(Logs().Contains("SaveLoadMenu: autosave 1"));

    auto index = ReadIndex();
    ASSERT_TRUE(index);
    // Slots are numbered 0 to 17. Slot 0 is the autosave's and gets a stamp, while slot 1 was not
    // saved and keeps ID 0.
    ASSERT_EQ(index->Saves.Length(), 18u);
    EXPECT_LT(index->Slot(0)->ID, 0) << "a stamp this game writes is negative";
    EXPECT_EQ(index->Slot(0)->ScreenID, 12);
    EXPECT_EQ(index->Slot(1)->ID, 0);
    auto slot = ReadSlot(0);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->CurrentMapID, "map-id");
    ASSERT_EQ(slot->sceneObjects.Count(), 2u);
    // The first captured field of the second component is the lever's Count, so the 2 set in SetUp
    // has passed through the checkpoint, the encoder and the file. The indexes depend on the order
    // of objects, components and declared fields; a field put before Count in Holder would shift
    // them.
    EXPECT_EQ(slot->sceneObjects[1]->objectComponents[1]->fields[0].value.Get<int>(), 2);

    // The cloud gets the index, then the slot, as the very bytes on storage.
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].first, "wemosaves");
    EXPECT_EQ(uploads[0].second, *SaveFiles::ReadBytes(SaveFileNames::kSlotIndex));
    EXPECT_EQ(uploads[1].first, "0");
    EXPECT_EQ(uploads[1].second, *SaveFiles::ReadBytes(SaveFileNames::Snapshot(0)));
    EXPECT_EQ(refreshed, std::vector<int>{0});
}

TEST_F(SlotWriteTest, TheAutosaveCountStartsAgainInEachSceneTheManagerOutlives)
{
    ASSERT_TRUE(saves->AutoSave());
    ASSERT_TRUE(saves->AutoSave());
    EXPECT_EQ(saves->AutoSaves(), 2);
    // The manager is kept over a scene load, as when one location hands over to the next.
    E().Scenes().SetActiveScene(E().Scenes().CreateScene("Next"));
    // The first save above already logged "autosave 1". Without clearing the log, the next check
    // would pass on that old line.
    Logs().Clear();
    ASSERT_TRUE(saves->AutoSave());
    EXPECT_TRUE(Logs().Contains("SaveLoadMenu: autosave 1"));
    EXPECT_EQ(saves->AutoSaves(), 1);
}

TEST_F(SlotWriteTest, TheReplacedFilesSecondNamesGoWhenTheNextFrameBegins)
{
    const std::string snapshot = engine::PersistentData::File(SaveFileNames::Snapshot(0));
    const std::string index = engine::PersistentData::File(SaveFileNames::kSlotIndex);
    ASSERT_TRUE(saves->AutoSave());
    // Twice more in the same frame: the second names the first replacement left are taken over.
    for (int count : {5, 6})
    {
        // The file goes from 2 to 5 to 6 with no frame in between, so the second and third saves
        // each replace an existing snapshot, and the third finds an ".old" file already in place.
        lever->Count = count;
        saves->CheckPointSave();
        ASSERT_TRUE(saves->AutoSave()) << count;
        EXPECT_TRUE(std::filesystem::exists(snapshot + ".old")) << "left for a later frame";
    }
    // Removal of the ".old" files is left to the start of a frame, so they are gone after one step
    // and not before.
    E().Step();
    EXPECT_FALSE(std::filesystem::exists(snapshot + ".old"));
    EXPECT_FALSE(std::filesystem::exists(index + ".old"));
    auto slot = ReadSlot(0);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->sceneObjects[1]->objectComponents[1]->fields[0].value.Get<int>(), 6) << "the last save is the one kept";
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
}

TEST_F(SlotWriteTest, AManualSlotWritesItsOwnFileAndWithoutABridgeUploadsNothing)
{
    // With no cloud function set, the save must still write its files and refresh the menu, and
    // skip just the upload.
    SaveServices::SaveToCloud() = nullptr;
    // The ID is set by hand in memory and comes back from the file as 42, so a manual save writes
    // the index entry as it stands, where the autosave stamps its own.
    DataManager::GetOrCreate()->Saves()->Slot(5)->ID = 42;
    ASSERT_TRUE(saves->SaveToSlot(5, false));
    EXPECT_TRUE(SaveFiles::Exists(SaveFileNames::Snapshot(5)));
    EXPECT_FALSE(SaveFiles::Exists(SaveFileNames::Snapshot(0)));
    EXPECT_EQ(ReadIndex()->Slot(5)->ID, 42);
    EXPECT_TRUE(uploads.empty());
    EXPECT_EQ(refreshed, std::vector<int>{5});

    Logs().Clear();
    // The nearest numbers outside 0 to 17. Each is refused with one error line, which makes two.
    for (int bad : {-1, 18})
        EXPECT_FALSE(saves->SaveToSlot(bad, false)) << bad;
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 2u);
}

TEST_F(SlotWriteTest, ASnapshotThatCannotBeWrittenLeavesTheFilesAndTheIndexAsTheyWere)
{
    ASSERT_TRUE(saves->AutoSave());
    // Copies of the contents, taken while the files are good, so the failed save below can be
    // compared byte for byte.
    auto indexBefore = *SaveFiles::ReadBytes(SaveFileNames::kSlotIndex);
    auto slotBefore = *SaveFiles::ReadBytes(SaveFileNames::Snapshot(0));
    int64_t stampBefore = DataManager::GetOrCreate()->Saves()->Slot(0)->ID;
    // The successful autosave filled both lists. They are emptied so that an entry found later can
    // come from the failed save alone.
    uploads.clear();
    refreshed.clear();

    lever->Extra = std::make_shared<save_test::WithSound>(); // a value no save file can hold
    lever->Count = 9;
    saves->CheckPointSave();
    Logs().Clear();
    EXPECT_FALSE(saves->AutoSave());
    EXPECT_TRUE(Logs().ContainsSubstring("slot 0 is not saved"));
    EXPECT_FALSE(Logs().Contains("SaveLoadMenu: autosave 2"));
    EXPECT_EQ(*SaveFiles::ReadBytes(SaveFileNames::kSlotIndex), indexBefore);
    EXPECT_EQ(*SaveFiles::ReadBytes(SaveFileNames::Snapshot(0)), slotBefore);
    // A new stamp kept in memory would date a snapshot that was not written, and the next index
    // write would put it on storage.
    EXPECT_EQ(DataManager::GetOrCreate()->Saves()->Slot(0)->ID, stampBefore) << "the index in memory matches the files";
    EXPECT_TRUE(uploads.empty());
    EXPECT_TRUE(refreshed.empty());
}

// Where the index cannot be written: its temporary file's place is taken, or the index itself is a
// folder, so its replacement fails after the snapshot was replaced.
struct Blocked
{
    // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* what;
    // The name under the data folder at which the test creates a directory. The view does not own
    // its text, which must outlive the test run.
    std::string_view path;
};
class SlotWriteIndexTest : public SlotWriteTest, public testing::WithParamInterface<Blocked>
{
};

TEST_P(SlotWriteIndexTest, AnIndexThatCannotBeWrittenLeavesTheSnapshotAndTheIndexAsTheyWere)
{
    // A good first save, so there is an old snapshot and index that the failing save has to
    // preserve.
    ASSERT_TRUE(saves->SaveToSlot(2, false));
    const bool indexIsFolder = GetParam().path == SaveFileNames::kSlotIndex;
    // A directory cannot be created while a file has the same name, so the index file goes first.
    if (indexIsFolder)
        std::filesystem::remove(engine::PersistentData::File(SaveFileNames::kSlotIndex));
    // Kept without dereferencing, because in the folder case the index file has just been removed
    // and there are no bytes to read.
    const auto indexBefore = SaveFiles::ReadBytes(SaveFileNames::kSlotIndex);
    const auto slotBefore = *SaveFiles::ReadBytes(SaveFileNames::Snapshot(2));
    std::filesystem::create_directory(engine::PersistentData::File(GetParam().path));
    uploads.clear();

    lever->Count = 9;
    saves->CheckPointSave();
    EXPECT_FALSE(saves->SaveToSlot(2, false));
    EXPECT_EQ(*SaveFiles::ReadBytes(SaveFileNames::Snapshot(2)), slotBefore) << "the old snapshot is back";
    if (!indexIsFolder)
    {
        EXPECT_EQ(SaveFiles::ReadBytes(SaveFileNames::kSlotIndex), indexBefore);
    }
    EXPECT_TRUE(uploads.empty());
    // The folder the test put at the index's temporary name is still there, so the check looks for
    // ".old" names and the snapshot's own temporary file, not for any ".tmp".
    for (const auto& entry : std::filesystem::directory_iterator(engine::PersistentData::Path()))
        EXPECT_EQ(entry.path().extension() == ".old" || entry.path().filename() == "2.wemosave.tmp", false)
            << "left behind: " << entry.path();
}

// The first path must match the temporary name the index writer uses. If that name changes, the
// folder blocks nothing and the save succeeds.
INSTANTIATE_TEST_SUITE_P(Blocked, SlotWriteIndexTest,
                         testing::Values(Blocked{"TemporaryTaken", "/SavesData.wemosaves.tmp"},
                                         Blocked{"IndexIsAFolder", SaveFileNames::kSlotIndex}),
                         [](const testing::TestParamInfo<Blocked>& info) { return std::string(info.param.what); });

} // namespace
