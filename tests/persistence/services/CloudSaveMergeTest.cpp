/*
 * Merges a cloud copy of the save slots into the local ones and checks files, index, log lines and
 * uploads after a set number of frames. StartLoading fetches the cloud index and compares it slot
 * by slot with the one in memory: a newer cloud slot is downloaded, an older one can be queued for
 * upload. CounterLoad holds the downloads still pending, and when the last one is done the index
 * is written and uploaded and the queue is pushed. Cloud and Local set up the two sides before
 * Merge runs. Since Local writes no index file, the tests take that file's existence as the sign
 * that the merge finished.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/PersistentData.h"
#include "engine/scene/SceneManager.h"
#include "persistence/save/DataManager.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveStamp.h"
#include "persistence/save/SavesData.h"
#include "persistence/services/CloudSaveMerge.h"
#include "persistence/services/GamesServiceHelper.h"
#include "tests/persistence/services/ServicesFixture.h"

using engine::LocalGamesService;
using engine::LogLevel;

namespace
{

// A device in universal time, so dates in log lines are the stamps' own.
class UtcClock final : public DeviceClock
{
public:
    // A fixed moment, so results do not depend on the day the tests run.
    int64_t UtcNowTicks() const override { return SaveStamp::TicksOf({2024, 5, 1, 12, 0, 0, 0}); }
    int64_t UtcOffsetTicks(int64_t) const override { return 0; }
};

// Ten o'clock on a day of March 2024 in the game's own stamp form, which is negative. A higher day
// is a later save, whatever the order of the raw numbers.
int64_t Stamp(int day) { return SaveStamp::FromUtcTicks(SaveStamp::TicksOf({2024, 3, day, 10, 0, 0, 0})); }

// Builds an index of the given length, with ID 0 in the slots not listed. ScreenID is slot + 100,
// so slot 4 gets 104 and a test can tell that the whole entry was taken over, not just its stamp.
// A listed slot must be below the length.
std::vector<uint8_t> IndexBytes(const std::vector<std::pair<int, int64_t>>& stamps, size_t length = 18)
{
    auto index = std::make_shared<SavesData>();
    index->Saves = engine::Array<std::shared_ptr<GameSave>>::New(length);
    // The new array's pointers are empty, so each one gets an entry before the stamps are written
    // through them.
    for (auto& e : index->Saves)
        e = std::make_shared<GameSave>();
    for (auto [slot, stamp] : stamps)
    {
        index->Saves[static_cast<size_t>(slot)]->ID = stamp;
        index->Saves[static_cast<size_t>(slot)]->ScreenID = slot + 100;
    }
    return *NrbfSaveFormat::Encode(NrbfSaveFormat::ForSlotIndex(), engine::Value::From(index), "index");
}

// The scene name tells snapshots apart. Equal names must encode to equal bytes, because the tests
// compare files with a fresh encoding.
std::vector<uint8_t> SnapshotBytes(const std::string& scene)
{
    auto save = std::make_shared<SaveGame>();
    save->Scene = scene;
    return *NrbfSaveFormat::Encode(NrbfSaveFormat::ForSnapshots(), engine::Value::From(save), "snapshot");
}

class CloudSaveMergeTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // The services are started inside an open scene, and the step lets the sign-in be
        // answered. The assertion stops a test here, since a merge without a player does nothing
        // and would make some later checks pass for no reason.
        E().Scenes().LoadSceneNow("Start");
        GamesServiceHelper::StartServices(nullptr);
        E().Step();
        bridge = GamesServiceHelper::Instance();
        ASSERT_TRUE(bridge && bridge->IsAuthenticated());
    }
    // What the cloud holds, as another device left it.
    void Cloud(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // Goes through the same bridge as the game's uploads. The two frames let the upload
        // finish, so the data is in the cloud before a merge asks for it.
        bridge->SaveBytes(name, bytes);
        E().Step(2);
    }
    // A local slot with its file and index entry.
    void Local(int slot, int64_t stamp, const std::string& scene)
    {
        // The snapshot goes to storage, but the stamp is set just in the index in memory.
        ASSERT_TRUE(SaveFiles::WriteBytes(SaveFileNames::Snapshot(slot), SnapshotBytes(scene)));
        DataManager::GetOrCreate()->Saves()->Slot(slot)->ID = stamp;
    }
    void Merge()
    {
        // Clears the setup's lines so that counts cover this merge alone, then gives it six frames
        // for the index, the slot downloads and the final upload.
        Logs().Clear();
        merge.StartLoading();
        E().Step(6);
    }
    int64_t LocalStamp(int slot) { return DataManager::GetOrCreate()->Saves()->Slot(slot)->ID; }
    size_t Count(const std::string& line) const
    {
        auto texts = _log->Texts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), line));
    }

    // Declared before merge, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    UtcClock clock;
    CloudSaveMerge merge{clock};
    // Fetched again in SetUp for each test and not owned here.
    GamesServiceHelper* bridge = nullptr;
};

TEST_F(CloudSaveMergeTest, AFreshDeviceDownloadsEveryNewerSlotAndUploadsTheMergedIndex)
{
    Cloud("wemosaves", IndexBytes({{0, Stamp(1)}, {4, Stamp(2)}}));
    Cloud("0", SnapshotBytes("Location_1"));
    Cloud("4", SnapshotBytes("Location_2"));
    Merge();

    EXPECT_EQ(Count(" loaded save preferred"), 2u);
    EXPECT_EQ(SaveFiles::ReadBytes(SaveFileNames::Snapshot(0)), SnapshotBytes("Location_1"));
    EXPECT_EQ(SaveFiles::ReadBytes(SaveFileNames::Snapshot(4)), SnapshotBytes("Location_2"));
    EXPECT_FALSE(SaveFiles::Exists(SaveFileNames::Snapshot(1))) << "an empty cloud entry is not downloaded";
    EXPECT_EQ(LocalStamp(0), Stamp(1));
    EXPECT_EQ(LocalStamp(4), Stamp(2));
    EXPECT_EQ(DataManager::GetOrCreate()->Saves()->Slot(4)->ScreenID, 104);
    // Two downloads were counted up and both were counted down again, which is what lets the index
    // be written.
    EXPECT_EQ(merge.CounterLoad(), 0);

    auto index = SaveFiles::Read<SavesData>(SaveFileNames::kSlotIndex, NrbfSaveFormat::ForSlotIndex());
    ASSERT_TRUE(index);
    EXPECT_EQ(index->Slot(0)->ID, Stamp(1));
    EXPECT_EQ(index->Slot(4)->ID, Stamp(2));
    EXPECT_EQ(LocalGamesService::StoredData("wemosaves"), SaveFiles::ReadBytes(SaveFileNames::kSlotIndex))
        << "the rewritten index is uploaded";
    // The cloud's index is also kept under a name of its own, exactly as received, apart from the
    // merged one.
    EXPECT_EQ(SaveFiles::ReadBytes(SaveFileNames::kDownloadedSlotIndex), IndexBytes({{0, Stamp(1)}, {4, Stamp(2)}}));
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u) << ::testing::PrintToString(Logs().Texts(LogLevel::Error));
}

TEST_F(CloudSaveMergeTest, NothingNewerInTheCloudChangesNoFile)
{
    Local(2, Stamp(5), "Location_3");
    Local(3, Stamp(20), "Location_4");
    // Slot 2 has the same stamp on both sides. Slot 3 is older in the cloud, 10 March against 20
    // March, and carries plain positive ticks, which is what gets it queued.
    Cloud("wemosaves", IndexBytes({{2, Stamp(5)}, {3, SaveStamp::TicksOf({2024, 3, 10, 0, 0, 0, 0})}}));
    Merge();
    EXPECT_EQ(Count(" loaded save preferred"), 0u);
    EXPECT_EQ(Count(" must push 2"), 0u) << "equal stamps of this game are negative: never queued";
    EXPECT_FALSE(SaveFiles::Exists(SaveFileNames::kSlotIndex));
    EXPECT_EQ(SaveFiles::ReadBytes(SaveFileNames::Snapshot(2)), SnapshotBytes("Location_3"));
    EXPECT_EQ(merge.CounterLoad(), 0);
    EXPECT_EQ(merge.ToPush(), std::vector<int>{3}) << "queued, but nothing is uploaded without a download";
    EXPECT_FALSE(LocalGamesService::StoredData("3"));
}

TEST_F(CloudSaveMergeTest, EachSlotIsComparedInItsOwnLinesInOrder)
{
    Local(1, Stamp(9), "Location_1");
    Cloud("wemosaves", IndexBytes({{0, Stamp(3)}, {1, Stamp(4)}}));
    merge.StartLoading();
    // Two frames bring the index in and run the comparison, but are too few for the slot download
    // it starts.
    E().Step(2);
    std::vector<std::string> lines = Logs().Texts(LogLevel::Info);
    auto at = std::find(lines.begin(), lines.end(), " Checking save 0");
    ASSERT_NE(at, lines.end());
    std::vector<std::string> firstTwo(at, at + 7);
    // Slot 0 is empty on the device, so its ID 0 prints as the first day of year 1 and the cloud's
    // 3 March wins. Slot 1 has 9 March locally against 4 March, so no "preferred" line follows.
    EXPECT_EQ(firstTwo, (std::vector<std::string>{
                            " Checking save 0", "-loaded save is not equal to local save ",
                            " loaded time: 03/03/2024 10:00:00 and local time: 01/01/0001 00:00:00",
                            " loaded save preferred", " Checking save 1", "-loaded save is not equal to local save ",
                            " loaded time: 03/04/2024 10:00:00 and local time: 03/09/2024 10:00:00"}));
    EXPECT_TRUE(Logs().Contains("loaded save : 4 time 01/01/0001 00:00:00"));
    EXPECT_EQ(merge.CounterLoad(), 1) << "one download pending";
}

TEST_F(CloudSaveMergeTest, AnOlderSlotFromAnotherWriterIsPushedAfterTheLastDownload)
{
    Local(3, Stamp(20), "Location_4");
    int64_t foreign = SaveStamp::TicksOf({2024, 3, 10, 0, 0, 0, 0}); // plain ticks: positive
    // Slot 6 is there to give the merge a download: the push of slot 3 waits for the last one to
    // end.
    Cloud("wemosaves", IndexBytes({{3, foreign}, {6, Stamp(21)}}));
    Cloud("6", SnapshotBytes("Location_5"));
    Merge();
    EXPECT_EQ(Count(" must push 3"), 1u);
    EXPECT_EQ(LocalGamesService::StoredData("3"), SnapshotBytes("Location_4"));
    // The missing picture costs one error line but does not stop the snapshot's upload.
    EXPECT_EQ(Logs().Texts(LogLevel::Error), std::vector<std::string>{" Something goes wrong with pushing local SAVE"})
        << "the slot's picture is never on storage";
    EXPECT_TRUE(merge.ToPush().empty());
    EXPECT_EQ(LocalStamp(3), Stamp(20));
}

TEST_F(CloudSaveMergeTest, ACloudIndexThatDoesNotDecodeLeavesTheDeviceAsItWas)
{
    Local(0, Stamp(1), "Location_1");
    // Three bytes that form no record stream. Decoding fails before the comparison starts, so no
    // slot is touched.
    Cloud("wemosaves", {1, 2, 3});
    Merge();
    EXPECT_TRUE(Logs().Contains("Something goes wrong with loaded WEMOSAVES"));
    EXPECT_FALSE(Logs().Contains(" Saves are not equal "));
    EXPECT_EQ(LocalStamp(0), Stamp(1));
    EXPECT_FALSE(SaveFiles::Exists(SaveFileNames::kSlotIndex));
}

TEST_F(CloudSaveMergeTest, ADamagedCloudSlotNeverReplacesTheLocalOne)
{
    Local(5, Stamp(1), "Location_6");
    Cloud("wemosaves", IndexBytes({{5, Stamp(2)}}));
    Cloud("5", {0xde, 0xad});
    Merge();
    EXPECT_TRUE(Logs().Contains(" Something goes wrong with writing loaded SAVE"));
    EXPECT_EQ(SaveFiles::ReadBytes(SaveFileNames::Snapshot(5)), SnapshotBytes("Location_6"));
    // The cloud's 2 March is not taken over, because the file still holds the save of 1 March.
    // With the newer stamp the slots would look equal and a later merge would not try again.
    EXPECT_EQ(LocalStamp(5), Stamp(1)) << "the index keeps dating the slot it holds";
    EXPECT_EQ(merge.CounterLoad(), 0) << "the slot still counts, so the merge finishes";
    EXPECT_TRUE(SaveFiles::Exists(SaveFileNames::kSlotIndex));
}

TEST_F(CloudSaveMergeTest, AShortOrLongCloudIndexComparesTheEighteenSlots)
{
    // Just slots 0 to 2 exist in this index. The slots beyond its end must neither be read nor
    // keep the merge from finishing.
    Cloud("wemosaves", IndexBytes({{1, Stamp(2)}}, 3));
    Cloud("1", SnapshotBytes("Location_7"));
    Merge();
    EXPECT_EQ(LocalStamp(1), Stamp(2));
    EXPECT_EQ(merge.CounterLoad(), 0);
    EXPECT_TRUE(SaveFiles::Exists(SaveFileNames::kSlotIndex)) << "the merge finished";

    // Now two entries too many. Slot 1 already matches after the first merge, and the stamp in
    // slot 19 lies past the last slot compared, 17.
    Cloud("wemosaves", IndexBytes({{1, Stamp(2)}, {19, Stamp(30)}}, 20));
    Merge();
    EXPECT_FALSE(Logs().Contains(" Checking save 18"));
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
}

TEST_F(CloudSaveMergeTest, AFailedDownloadKeepsTheFinishFromRunning)
{
    Cloud("wemosaves", IndexBytes({{0, Stamp(1)}, {7, Stamp(2)}}));
    Cloud("0", SnapshotBytes("Location_1"));
    Logs().Clear();
    merge.StartLoading();
    E().Step(2); // the index is in; both slot downloads are on their way
    // The fault lasts one frame, the one in which both slot reads are answered, and is then lifted
    // so that nothing else fails.
    Games().SetFault(LocalGamesService::Step::Read, engine::SavedGameStatus::TimeoutError);
    E().Step();
    Games().SetFault(LocalGamesService::Step::Read, engine::SavedGameStatus::Success);
    E().Step(4);
    // A failed read does not count down, so both downloads stay pending, even over four more
    // frames, and the index is not written.
    EXPECT_EQ(merge.CounterLoad(), 2);
    EXPECT_FALSE(SaveFiles::Exists(SaveFileNames::kSlotIndex));
    EXPECT_TRUE(Logs().Contains("Unable to read save data, reason: TimeoutError"));
}

TEST_F(CloudSaveMergeTest, WithoutASignedInPlayerNothingHappens)
{
    // Undoes the sign-in from SetUp, so the merge stops at its first check.
    Games().SignOut();
    Merge();
    EXPECT_TRUE(Logs().Contains("not authenticated"));
    EXPECT_FALSE(Logs().Contains(" Save info loaded"));
}

TEST_F(CloudSaveMergeTest, AnswersAfterTheMergeIsGoneAreDropped)
{
    Cloud("wemosaves", IndexBytes({{0, Stamp(1)}}));
    Cloud("0", SnapshotBytes("Location_1"));
    {
        // Destroyed before a frame has passed, so the cloud's answer comes when the object is
        // gone. The callback has to notice this and must not touch it.
        CloudSaveMerge shortLived(clock);
        shortLived.StartLoading();
    }
    E().Step(6);
    EXPECT_FALSE(Logs().Contains(" Save info loaded"));
    EXPECT_FALSE(SaveFiles::Exists(SaveFileNames::Snapshot(0)));
}

} // namespace
