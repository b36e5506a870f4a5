#pragma once
// What the menus ask of the loader, the save manager and the application, as replaceable calls.
// Each starts as the call into the layer that serves it (scene changes through LoadManager, slot
// loads and writes through SaveLoadMenu, the slot index from DataManager, thumbnails from the
// games-service bridge); tests and tools may install others.

#include <functional>
#include <memory>
#include <string>

class SavesData;
namespace engine
{
class ContentBundle;
}

class MenuServices
{
public:
    // Opens a scene in place of the open ones, through the loading screen.
    static std::function<void(const std::string& scene, bool fromBundle)>& LoadScene();
    // Restores a save slot; a slot without a file loads nothing.
    static std::function<void(int slot)>& LoadGame();
    // The slot index in memory.
    static std::function<std::shared_ptr<SavesData>()>& SlotIndex();
    // Writes the current snapshot into a slot with the slot index as stamped; false on failure.
    static std::function<bool(int slot)>& SaveToSlot();
    // The start bundle "screens" of slot thumbnails; null while it is not available.
    static std::function<std::shared_ptr<engine::ContentBundle>()>& ThumbnailBundle();
    // Ends the application.
    static std::function<void()>& Quit();

    // Puts every call back to its default.
    static void Reset();
};
