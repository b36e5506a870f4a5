/*
 * Builds the local and cloud names of a slot from its number, and checks names that arrive as text
 * before they are used. The builders do not check the slot's range; that is left to the caller.
 */
#include "persistence/save/SaveFileNames.h"

#include <filesystem>

std::string SaveFileNames::Snapshot(int slot) { return "/" + std::to_string(slot) + ".wemosave"; }

std::string SaveFileNames::CloudSnapshot(int slot) { return std::to_string(slot); }

std::string SaveFileNames::CloudPicture(int slot) { return "Screen_" + std::to_string(slot); }

std::string SaveFileNames::Picture(int slot) { return "/" + CloudPicture(slot) + ".png"; }

std::optional<int> SaveFileNames::SlotOfCloudSnapshot(std::string_view name)
{
    // At most two digits and no leading zero, so each slot has exactly one name.
    if (name.empty() || name.size() > 2 || (name.size() == 2 && name[0] == '0'))
        return std::nullopt;
    int slot = 0;
    for (char c : name)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        // For "17" the slot goes from 1 to 1 * 10 + 7 = 17; two digits at most cannot overflow.
        slot = slot * 10 + (c - '0');
    }
    // Stops "18" to "99", which pass the digit checks.
    if (!IsSlot(slot))
        return std::nullopt;
    return slot;
}

bool SaveFileNames::IsContentName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos)
        return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..")
            return false;
    return true;
}
