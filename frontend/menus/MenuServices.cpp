#include "frontend/menus/MenuServices.h"

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/scene/SceneManager.h"
#include "persistence/save/SavesData.h"

namespace
{
void DefaultLoadScene(const std::string& scene, bool)
{
    engine::SceneManager::Get().LoadScene(scene);
}
void DefaultLoadGame(int slot)
{
    engine::Log::Warning(engine::Str("No save manager to load slot ", slot));
}
std::shared_ptr<SavesData> DefaultSlotIndex()
{
    return nullptr;
}
void DefaultUnlockAchievement(const std::string& achievement)
{
    engine::Log::Info(engine::Str("No achievements service for ", achievement));
}
void DefaultQuit()
{
    engine::Log::Info("Quit requested");
}
void DefaultOpenUrl(const std::string& url)
{
    engine::Log::Info(engine::Str("Open URL requested: ", url));
}
} // namespace

#define MENU_SERVICE(name, signature, fallback)                                                              \
    std::function<signature>& MenuServices::name()                                                           \
    {                                                                                                        \
        static std::function<signature> call = fallback;                                                     \
        return call;                                                                                         \
    }

MENU_SERVICE(LoadScene, void(const std::string&, bool), DefaultLoadScene)
MENU_SERVICE(LoadGame, void(int), DefaultLoadGame)
MENU_SERVICE(SlotIndex, std::shared_ptr<SavesData>(), DefaultSlotIndex)
MENU_SERVICE(UnlockAchievement, void(const std::string&), DefaultUnlockAchievement)
MENU_SERVICE(Quit, void(), DefaultQuit)
MENU_SERVICE(OpenUrl, void(const std::string&), DefaultOpenUrl)
#undef MENU_SERVICE

void MenuServices::Reset()
{
    LoadScene() = DefaultLoadScene;
    LoadGame() = DefaultLoadGame;
    SlotIndex() = DefaultSlotIndex;
    UnlockAchievement() = DefaultUnlockAchievement;
    Quit() = DefaultQuit;
    OpenUrl() = DefaultOpenUrl;
}
