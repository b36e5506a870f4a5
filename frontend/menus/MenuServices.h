#pragma once
// What the menus ask of the loader, the save manager, the achievements and the application, as
// replaceable calls. Each starts with what the layers below offer today (scene changes straight
// through the engine's scene manager, for example); the program or a test may install others.

#include <functional>
#include <memory>
#include <string>

class SavesData;

class MenuServices
{
public:
    // Opens a scene in place of the open ones (through the loading screen where there is one).
    static std::function<void(const std::string& scene, bool fromBundle)>& LoadScene();
    // Restores a save slot; a slot without a file loads nothing.
    static std::function<void(int slot)>& LoadGame();
    // The slot index in memory; null when there is none.
    static std::function<std::shared_ptr<SavesData>()>& SlotIndex();
    static std::function<void(const std::string& achievement)>& UnlockAchievement();
    // Ends the application.
    static std::function<void()>& Quit();
    // Opens a web page in the system's browser.
    static std::function<void(const std::string& url)>& OpenUrl();

    // Puts every call back to its default.
    static void Reset();
};
