/*
 * Holds one replaceable function per request the menus make, each in a static local of its
 * accessor that starts as a default defined here. The accessors return references, so calling one
 * takes a second pair of parentheses, while assigning to it swaps the behaviour for all later
 * callers. The defaults look up their manager at each call, so a manager may appear or vanish
 * between calls.
 */
#include "frontend/menus/MenuServices.h"

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "persistence/loading/LoadManager.h"
#include "persistence/save/DataManager.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SavesData.h"
#include "persistence/services/GamesServiceHelper.h"

namespace
{
// Without a loader the request is dropped silently, unlike the slot calls below, which log a
// warning.
void DefaultLoadScene(const std::string& scene, bool fromBundle)
{
    if (LoadManager* loader = LoadManager::Instance())
        loader->LoadScene(scene, fromBundle);
}
void DefaultLoadGame(int slot)
{
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
        saves->LoadGame(slot);
    else
        engine::Log::Warning(engine::Str("No save manager to load slot ", slot));
}
std::shared_ptr<SavesData> DefaultSlotIndex()
{
    DataManager* data = DataManager::GetOrCreate();
    return data ? data->Saves() : nullptr;
}
// A missing manager is reported as false, the same as a failed write, so the caller can undo what
// it prepared for the save.
bool DefaultSaveToSlot(int slot)
{
    SaveLoadMenu* saves = SaveLoadMenu::Instance();
    if (!saves)
    {
        engine::Log::Warning(engine::Str("No save manager to write slot ", slot));
        return false;
    }
    return saves->SaveToSlot(slot, false);
}
std::shared_ptr<engine::ContentBundle> DefaultThumbnailBundle()
{
    GamesServiceHelper* bridge = GamesServiceHelper::Instance();
    return bridge ? bridge->GetStaticBundleByName("screens") : nullptr;
}
void DefaultQuit() { engine::Application::Quit(); }
} // namespace

// Being a static local, the function object is built on the first call of its accessor, whatever
// the initialization order of other files. A signature's commas sit inside its parentheses, so it
// still counts as one macro argument.
#define MENU_SERVICE(name, signature, fallback)                                                              \
    std::function<signature>& MenuServices::name()                                                           \
    {                                                                                                        \
        static std::function<signature> call = fallback;                                                     \
        return call;                                                                                         \
    }

MENU_SERVICE(LoadScene, void(const std::string&, bool), DefaultLoadScene)
MENU_SERVICE(LoadGame, void(int), DefaultLoadGame)
MENU_SERVICE(SlotIndex, std::shared_ptr<SavesData>(), DefaultSlotIndex)
MENU_SERVICE(SaveToSlot, bool(int), DefaultSaveToSlot)
MENU_SERVICE(ThumbnailBundle, std::shared_ptr<engine::ContentBundle>(), DefaultThumbnailBundle)
MENU_SERVICE(Quit, void(), DefaultQuit)
#undef MENU_SERVICE

void MenuServices::Reset()
{
    // Assigns through the same references the callers use, so the defaults apply from the next
    // call on.
    LoadScene() = DefaultLoadScene;
    LoadGame() = DefaultLoadGame;
    SlotIndex() = DefaultSlotIndex;
    SaveToSlot() = DefaultSaveToSlot;
    ThumbnailBundle() = DefaultThumbnailBundle;
    Quit() = DefaultQuit;
}
