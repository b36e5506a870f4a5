#pragma once
// What screen changes need of the save manager (which lives above the core and installs it).

#include <functional>

struct ScreenServices
{
    // SaveLoadMenu.AutoSave: writes the autosave slot.
    static std::function<void()>& AutoSave();
    // CameraScreenshotManager.PrepareTexture: the slot picture of the screen being left. Nothing
    // happens in a scene without one.
    static std::function<void()>& PrepareTexture();
};
