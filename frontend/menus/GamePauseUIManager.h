#pragma once
// The pause menu of a location scene: a darkened overlay with a settings screen (where it always
// opens), a save screen and a load screen of slot pages, and a yes/no page. While it is open the
// game's time scale is 0 and the audio is paused; once fully open (IsOn) the world takes no
// pointer input. Every change between screens is a cross-fade of their images and texts, and all
// its fades run on unscaled time. Requests that make no sense at the moment (a screen change during
// a fade, closing with the yes/no page up) are ignored.
//
// It opens from the HUD's settings button (OpenPauseScreen) and by itself when the application
// loses focus or is paused; the platform tells it through OnApplicationFocus and
// OnApplicationPause (operations a notice can reach by name).

#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/List.h"
#include "frontend/menus/ScreenFadeLists.h"

#include <memory>
#include <string>

class ConfirmPage;
class SaveSlot;
class SoundHelperObject;
namespace engine
{
class Image;
class Material;
class Text;
} // namespace engine

class GamePauseUIManager : public engine::Behaviour
{
    ENGINE_CLASS(GamePauseUIManager, engine::Behaviour)

public:
    // The active menu of the open scenes, found on first use and cached; null when there is none.
    static GamePauseUIManager* Instance();

    float FadeTime = 0.2f;
    // A cross-fade between the menu's screens is running.
    bool Fading = false;
    // Fully open: from the end of the opening fade to the end of the closing one.
    bool IsOn = false;
    engine::Handle<engine::GameObject> PausePage;
    engine::Handle<engine::GameObject> SettingsScreen;
    engine::Handle<engine::GameObject> LoadGameScreen;
    engine::Handle<engine::GameObject> SaveGameScreen;
    engine::Handle<engine::Text> ContinueText;
    // Its parent object carries the save-game button.
    engine::Handle<engine::Text> SaveGameText;
    engine::Handle<engine::Text> LoadGameText;
    engine::Handle<engine::Text> SettingsText;
    engine::Handle<engine::Text> MainMenuText;
    std::shared_ptr<engine::Material> TextDefaultMaterial;
    std::shared_ptr<engine::Material> TextSelectedMaterial;
    std::shared_ptr<engine::Material> TextDefaultMaterialChinese;
    std::shared_ptr<engine::Material> TextSelectedMaterialChinese;
    std::shared_ptr<engine::Material> TextDefaultMaterialJapanese;
    std::shared_ptr<engine::Material> TextSelectedMateriaJapanese;
    std::shared_ptr<engine::Material> TextDefaultMaterialArabic;
    std::shared_ptr<engine::Material> TextSelectedMaterialArabic;
    engine::Handle<::ConfirmPage> ConfirmPage;
    engine::Handle<engine::Image> BackImage;
    engine::Handle<engine::Image> DarkenImage;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::List<engine::Handle<SaveSlot>> SaveSlotsToInitiate;
    // The autosave slot of the save screen, and the load screen's slots by slot number (0 to 17):
    // their pictures are refreshed after every slot write.
    engine::Handle<SaveSlot> ZeroSlot;
    engine::List<engine::Handle<SaveSlot>> LoadSlots;
    engine::Array<engine::Handle<engine::GameObject>> SavePages;
    engine::Array<engine::Handle<engine::GameObject>> LoadPages;
    // From the start of an opening to the start of the closing.
    bool PauseMenuOpened = false;
    // The answer of the current question, for whoever asked.
    engine::Event<bool> OnConfirmed;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenPauseScreen();
    void ClosePauseScreen();
    void OpenSettingsScreen();
    void OpenLoadGameScreen();
    void OpenSaveGameScreen();
    void ChangeSavePage(bool right);
    void ChangeLoadPage(bool right);
    // Asks whether to leave for the main menu, and leaves on yes.
    void OpenMainMenu();
    // Asks the question of `term` (the yes/no page's own text; `text` is not shown) and reports the
    // answer through OnConfirmed.
    void SetConfirm(const std::string& text, int term);
    // Enables the save-game button only when a save may be taken now.
    void checkoutForSaveAvail();

    // The platform's notices: losing focus or being paused opens the menu unless it is fully open.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);

    int CurrentSavePage() const { return _currentSavePage; }
    int CurrentLoadPage() const { return _currentloadPage; }

private:
    // The steps of an opening; `byButton` adds the drag and fade test and the global block.
    void Open(bool byButton);
    engine::Routine PauseOpening(bool withSaveCheck);
    engine::Routine PauseClosing();
    void CrossFade(engine::GameObject* toIn, engine::GameObject* toOut);
    // Shows `target`: a cross-fade from `first` or else `second` when one is shown, at once when
    // neither is.
    void ShowScreen(engine::GameObject* target, engine::GameObject* first, engine::GameObject* second);
    const ScreenFadeLists* ListsOf(const engine::GameObject* screen) const;
    engine::GameObject* ConfirmObject() const;
    bool ConfirmShown() const;
    void ChangePage(engine::Array<engine::Handle<engine::GameObject>>& pages, int& current, bool right);
    // Fades the shown screen out for the yes/no page and puts question `term` with `answer` as its
    // handler.
    void Ask(const std::string& text, int term, void (GamePauseUIManager::*answer)(bool));
    void ConfirmSome(bool ok);
    void ConfirmExitToMenu(bool ok);
    // Back from the yes/no page to the screen it replaced, and the handler's own removal.
    void AfterAnswer();
    void OnAspectChanged();

    engine::Vector2 _defBackSize;
    float _darkenImageAlpha = 0.0f;
    ScreenFadeLists _saveGame;
    ScreenFadeLists _settings;
    ScreenFadeLists _loadGame;
    ScreenFadeLists _confirm;
    int _currentSavePage = 0;
    int _currentloadPage = 0;
    engine::Handle<engine::GameObject> _currentlyActive;
    engine::Event<bool>::Token _answerToken = 0;
    engine::Event<>::Token _aspectToken = 0;
};
