#pragma once
// The names of the save files in the persistent data folder (each begins with a slash and is
// appended to the folder's path unchanged) and of their cloud copies. There are 18 slots; slot 0
// is the autosave, 1 to 17 are the player's.

#include <optional>
#include <string>
#include <string_view>

class SaveFileNames
{
public:
    static constexpr int kSlotCount = 18;
    static constexpr int kAutoSaveSlot = 0;

    // The slot index, and the last slot index downloaded from the cloud.
    static constexpr std::string_view kSlotIndex = "/SavesData.wemosaves";
    static constexpr std::string_view kDownloadedSlotIndex = "/SavesDataTemp.wemosaves";
    // The slot index's cloud saved game.
    static constexpr std::string_view kCloudSlotIndex = "wemosaves";

    static bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

    // "/" + slot + ".wemosave": the snapshot file of a slot.
    static std::string Snapshot(int slot);
    // The slot number in decimal: the cloud saved game of a slot's snapshot.
    static std::string CloudSnapshot(int slot);
    // "Screen_" + slot: the cloud name reserved for a slot's picture.
    static std::string CloudPicture(int slot);
    // "/Screen_" + slot + ".png": the local picture file a slot's cloud picture is uploaded from.
    static std::string Picture(int slot);

    // The slot of a cloud snapshot name: plain decimal digits naming 0 to 17, nothing otherwise. Names
    // come from the cloud and are made into file names, so nothing else may pass.
    static std::optional<int> SlotOfCloudSnapshot(std::string_view name);

    // Scene names and template paths come from save files: only plain relative paths inside the
    // content folder pass.
    static bool IsContentName(std::string_view name);
};
