#pragma once
// The main menu: offers Continue when some slot holds a save, starts a new game, continues the
// newest save, and changes between the main screen and its three panels (settings, credits and
// a load screen of three slot pages). A panel change fades the outgoing panel's images and texts
// out and the incoming one's in, over FadeTime seconds each of game time; the main screen stays
// shown under the panels and behind a darkening that the first panel brings up. The back key ends
// the application from any screen.
//
// Only one controller counts: a second one in the scene destroys its own object.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"
#include "frontend/menus/ScreenFadeLists.h"

#include <memory>
#include <string>

class CustomDropdown;
class SavesData;
class SoundHelperObject;
namespace engine
{
class Image;
class RectTransform;
} // namespace engine

class MainMenuController : public engine::Behaviour
{
    ENGINE_CLASS(MainMenuController, engine::Behaviour)

public:
    // The registered controller; null when none is registered or its object is gone.
    static MainMenuController* Instance();

    float FadeTime = 0.2f;
    // A change between the menu's screens is running; menu buttons wait for it.
    bool Fading = false;
    engine::Handle<engine::GameObject> ContinueButton;
    engine::Handle<engine::GameObject> MainScreen;
    engine::Handle<engine::GameObject> SettingsScreen;
    engine::Handle<engine::GameObject> CreditsScreen;
    engine::Handle<engine::GameObject> LoadGameScreen;
    // The buttons below Continue, moved up into its place when it is hidden.
    engine::Array<engine::Handle<engine::RectTransform>> ButtonsToUpTransforms;
    engine::Handle<engine::Image> BackFadeImage;
    engine::Array<engine::Handle<CustomDropdown>> SettingsDropdowns;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Array<engine::Handle<engine::GameObject>> LoadPages;

    void Start() override;
    void Update() override;

    void OnContinueButton();
    void OnNewGameButton();
    void OpenSettings();
    void OpenCredits();
    void OpenLoadGameScreen();
    void CloseSettings();
    void CloseCredits();
    void CloseLoadGameScreen();
    void ScrollLoadPage(bool right);
    void Quit();
    // Shortcuts the scene may bind: a fade and "Location_" + loc; the final movie at once.
    void LoadLocationButton(const std::string& loc);
    void LoadFastLoc(bool second);
    void SetTextMaterials(int selected) {}

    int CurrentLoadPage() const { return _currentLoadPage; }
    // The newest save by its stamp (ties to the lower slot); 0 when every slot is empty.
    static int NewestSlot(const SavesData& saves);

private:
    void OpenPanel(engine::GameObject* panel, engine::GameObject* first, engine::GameObject* second);
    void ClosePanel(engine::GameObject* panel);
    void PlayStartSound() const;
    // Fades to black and loads `scene` once the screen is dark.
    void FadeAndLoad(const std::string& scene, bool fromBundle, bool stayBlack);
    const ScreenFadeLists* ListsOf(const engine::GameObject* screen) const;
    // A panel change (game time); the main screen is only shown, having no lists.
    void Fade(engine::GameObject* toIn, engine::GameObject* toOut);
    engine::Routine BackFade();

    ScreenFadeLists _settings;
    ScreenFadeLists _credits;
    ScreenFadeLists _loadGame;
    int _currentLoadPage = 0;
};
