#pragma once
// What screen changes need of the save manager (which lives above the core and installs it).

#include <functional>

struct ScreenServices
{
    // SaveLoadMenu.AutoSave: writes the autosave slot.
    static std::function<void()>& AutoSave();
};
