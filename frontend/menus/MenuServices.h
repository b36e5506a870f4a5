#pragma once
// What the menus ask of the loader, the save manager and the application, as replaceable calls.
// Each starts as the call into the layer that serves it (scene changes through LoadManager, slot
// loads through SaveLoadMenu, the slot index from DataManager); tests and tools may install others.

#include <functional>
#include <memory>
#include <string>

class SavesData;

class MenuServices
{
public:
    // Opens a scene in place of the open ones, through the loading screen.
    static std::function<void(const std::string& scene, bool fromBundle)>& LoadScene();
    // Restores a save slot; a slot without a file loads nothing.
    static std::function<void(int slot)>& LoadGame();
    // The slot index in memory.
    static std::function<std::shared_ptr<SavesData>()>& SlotIndex();
    // Ends the application.
    static std::function<void()>& Quit();

    // Puts every call back to its default.
    static void Reset();
};
