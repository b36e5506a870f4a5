// File and cloud names of the save slots; cloud names that become file names admit only the 18 slots.

#include <gtest/gtest.h>

#include "persistence/save/SaveFileNames.h"

namespace
{

TEST(SaveFileNames, NamesOfTheSlotFilesAndTheirCloudCopies)
{
    EXPECT_EQ(SaveFileNames::kSlotIndex, "/SavesData.wemosaves");
    EXPECT_EQ(SaveFileNames::kDownloadedSlotIndex, "/SavesDataTemp.wemosaves");
    EXPECT_EQ(SaveFileNames::kCloudSlotIndex, "wemosaves");
    // Device file names start with a slash and carry an extension, while the cloud copies use bare
    // names: slot 12 is "12" in the cloud.
    EXPECT_EQ(SaveFileNames::Snapshot(0), "/0.wemosave");
    EXPECT_EQ(SaveFileNames::Snapshot(17), "/17.wemosave");
    EXPECT_EQ(SaveFileNames::CloudSnapshot(12), "12");
    EXPECT_EQ(SaveFileNames::CloudPicture(3), "Screen_3");
    EXPECT_EQ(SaveFileNames::Picture(3), "/Screen_3.png");
    EXPECT_FALSE(SaveFileNames::IsSlot(-1));
    EXPECT_FALSE(SaveFileNames::IsSlot(SaveFileNames::kSlotCount));
    // A cloud name must lead back to its own slot for 0 to kSlotCount - 1.
    for (int slot = 0; slot < SaveFileNames::kSlotCount; ++slot)
        EXPECT_EQ(SaveFileNames::SlotOfCloudSnapshot(SaveFileNames::CloudSnapshot(slot)), slot);
}

TEST(SaveFileNames, OnlyTheSlotNumbersReadAsCloudSnapshots)
{
    // "18" is one past the last slot, "01" and "00" have values in range but not the spelling
    // CloudSnapshot gives, and 4294967296 is 2^32, which would wrap to slot 0 in 32 bits.
    for (const char* name : {"", "18", "99", "-1", "01", "00", "1a", " 1", "1 ", "+1", "../0", "0/..", "wemosaves",
                             "Screen_1", "100", "4294967296"})
        EXPECT_EQ(SaveFileNames::SlotOfCloudSnapshot(name), std::nullopt) << '"' << name << '"';
}

} // namespace
