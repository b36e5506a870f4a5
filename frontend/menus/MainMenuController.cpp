/*
 * Connects the menu's buttons to screen changes, saves and scene loading. Opening or closing a
 * panel, continuing, starting anew and going to a location are refused while Fading is set; panel
 * changes then run as a ScreenFadeLists cross-fade, while loading goes through functions held by
 * MenuServices. Those functions may be unset, so they are tested before each call. Start must come
 * before the first panel change, because it captures the lists that the cross-fades use.
 */
#include "frontend/menus/MainMenuController.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/HandleType.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Image.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/menus/CustomDropdown.h"
#include "frontend/menus/MenuServices.h"
#include "persistence/save/SaveStamp.h"
#include "persistence/save/SavesData.h"
#include "persistence/services/AchievementsBase.h"

ENGINE_DEFINE_CLASS(MainMenuController, "MainMenuController")
{
    builder.Field("FadeTime", &MainMenuController::FadeTime);
    // Left out of saved data, as it describes a change in progress and not a setting.
    builder.Field("Fading", &MainMenuController::Fading).DontSave();
    builder.Field("ContinueButton", &MainMenuController::ContinueButton);
    builder.Field("MainScreen", &MainMenuController::MainScreen);
    builder.Field("SettingsScreen", &MainMenuController::SettingsScreen);
    builder.Field("CreditsScreen", &MainMenuController::CreditsScreen);
    builder.Field("LoadGameScreen", &MainMenuController::LoadGameScreen);
    builder.Field("ButtonsToUpTransforms", &MainMenuController::ButtonsToUpTransforms);
    builder.Field("BackFadeImage", &MainMenuController::BackFadeImage);
    builder.Field("SettingsDropdowns", &MainMenuController::SettingsDropdowns);
    builder.Field("SoundHelper", &MainMenuController::SoundHelper);
    builder.Field("LoadPages", &MainMenuController::LoadPages);
    builder.Private("_currentLoadPage", &MainMenuController::_currentLoadPage);
    builder.Method("OnContinueButton", &MainMenuController::OnContinueButton);
    builder.Method("OnNewGameButton", &MainMenuController::OnNewGameButton);
    builder.Method("OpenSettings", &MainMenuController::OpenSettings);
    builder.Method("OpenCredits", &MainMenuController::OpenCredits);
    builder.Method("OpenLoadGameScreen", &MainMenuController::OpenLoadGameScreen);
    builder.Method("CloseSettings", &MainMenuController::CloseSettings);
    builder.Method("CloseCredits", &MainMenuController::CloseCredits);
    builder.Method("CloseLoadGameScreen", &MainMenuController::CloseLoadGameScreen);
    builder.Method("ScrollLoadPage", &MainMenuController::ScrollLoadPage);
    builder.Method("Quit", &MainMenuController::Quit);
    builder.Method("LoadLocationButton", &MainMenuController::LoadLocationButton);
    builder.Method("LoadFastLoc", &MainMenuController::LoadFastLoc);
    builder.Method("SetTextMaterials", &MainMenuController::SetTextMaterials);
}

namespace
{
// Where the buttons below Continue move when it is hidden: its height in the menu's layout.
constexpr float kContinueGap = 98.0f;
// The darkening behind the panels: its opacity and how long it takes to get there (unscaled).
constexpr float kBackFadeAlpha = 0.75f;
constexpr float kBackFadeTime = 0.5f;
constexpr float kStartSoundFade = 1.0f;
const char* const kNewGameScene = "CutsceneGameStart";
const char* const kLastMovieScene = "LastMovie";
const char* const kLocationPrefix = "Location_";
} // namespace

MainMenuController* MainMenuController::Instance()
{
    MainMenuController* m = engine::Instance<MainMenuController>::Peek();
    return m && !m->IsDestroyPending() ? m : nullptr;
}

// Compares the slots by the time in their stamps. Slots with times 0 (empty), 500, 900 and 900
// give 2: the comparison is strict, so the later equal one does not replace it.
int MainMenuController::NewestSlot(const SavesData& saves)
{
    int best = 0;
    int64_t bestTicks = 0; // the earliest moment there is
    for (size_t i = 0; i < saves.Saves.Length(); ++i)
    {
        const GameSave* save = saves.Slot(static_cast<int>(i));
        // A missing save is treated like one with ID 0, which marks an empty slot.
        int64_t id = save ? save->ID : 0;
        engine::Log::Info(engine::Str(" check ", i, " / ", id));
        if (id == 0)
            continue;
        // The stamp is converted first, so the order follows the moment of saving and not the raw
        // ID.
        int64_t ticks = SaveStamp::ToLocalTicks(id);
        if (ticks > bestTicks)
        {
            bestTicks = ticks;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void MainMenuController::Start()
{
    // A controller that is refused leaves here, before it touches the buttons and screens it would
    // share with the registered one.
    if (!engine::Instance<MainMenuController>::Register(this))
        return;
    bool saveExists = false;
    // Without the service, or when it returns no index, the menu behaves as if there were no
    // saves. The loop stops at the first used slot.
    if (std::shared_ptr<SavesData> saves = MenuServices::SlotIndex() ? MenuServices::SlotIndex()() : nullptr)
        for (size_t i = 0; i < saves->Saves.Length() && !saveExists; ++i)
            if (const GameSave* save = saves->Slot(static_cast<int>(i)))
                saveExists = save->ID != 0;
    // Captured once; ListsOf later chooses among these three by comparing screens.
    _settings = ScreenFadeLists::Capture(SettingsScreen.Get());
    _credits = ScreenFadeLists::Capture(CreditsScreen.Get());
    _loadGame = ScreenFadeLists::Capture(LoadGameScreen.Get());
    Fading = false;
    if (engine::GameObject* button = ContinueButton.Get())
        button->SetActive(saveExists);
    // Positive y is up: with Continue hidden, a button at y -120 moves to -22 and closes the gap.
    if (!saveExists)
        for (const auto& rect : ButtonsToUpTransforms)
            if (engine::RectTransform* r = rect.Get())
                r->SetAnchoredPosition(r->anchoredPosition() + engine::Vector2{0.0f, kContinueGap});
}

void MainMenuController::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Quit();
}

void MainMenuController::Quit()
{
    // MenuServices::Quit() returns the stored function, and the second pair of brackets calls it.
    // With none set, nothing happens.
    if (MenuServices::Quit())
        MenuServices::Quit()();
}

// ---- starting and continuing ----

void MainMenuController::PlayStartSound() const
{
    if (SoundHelperObject* s = SoundHelper.Get())
    {
        // The sound is started before its volume is changed, since the volume call refers to the
        // sound by the same name.
        s->OnSoundEvent("start_game");
        s->SetRelativeVolume("start_game", 0.0f, kStartSoundFade);
    }
}

void MainMenuController::OnContinueButton()
{
    if (Fading)
        return;
    PlayStartSound();
    std::shared_ptr<SavesData> saves = MenuServices::SlotIndex() ? MenuServices::SlotIndex()() : nullptr;
    // When there is no index to search, slot 0 is requested.
    int slot = saves ? NewestSlot(*saves) : 0;
    if (MenuServices::LoadGame())
        MenuServices::LoadGame()(slot);
}

void MainMenuController::FadeAndLoad(const std::string& scene, bool fromBundle, bool stayBlack)
{
    FadeInOut* fader = FadeInOut::Instance();
    if (!fader)
    {
        // Without a fader the change still happens, only without the darkening.
        engine::Log::Warning(engine::Str("MainMenuController: no fader; loading \"", scene, "\" at once"));
        if (MenuServices::LoadScene())
            MenuServices::LoadScene()(scene, fromBundle);
        return;
    }
    // Reset to fully transparent black, so the darkening starts from a clear screen whatever the
    // image showed before.
    if (engine::Image* image = fader->FadeImage.Get())
        image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    fader->FadeIn(false, 0.0f);
    // Set for a new game, whose cutscene scene follows, and not for a location.
    if (stayBlack)
        fader->DontContinue = true;
    // The handler needs its own token to remove itself, but Add returns that token only after the
    // handler has been built. Both therefore share this one, which is filled in by the assignment.
    auto token = std::make_shared<engine::Event<>::Token>(0);
    *token = fader->FadedInDelegate.Add(
        [fader = engine::Handle<FadeInOut>(fader), token, scene, fromBundle]
        {
            // The handler is for one use: left in place, it would load this scene again after a
            // later fade. The fader is held by handle, since it may be gone by the time this runs.
            if (FadeInOut* f = fader.Get())
                f->FadedInDelegate.Remove(*token);
            if (MenuServices::LoadScene())
                MenuServices::LoadScene()(scene, fromBundle);
        });
}

void MainMenuController::OnNewGameButton()
{
    if (Fading)
        return;
    PlayStartSound();
    FadeAndLoad(kNewGameScene, false, true);
}

void MainMenuController::LoadLocationButton(const std::string& loc)
{
    if (Fading)
        return;
    FadeAndLoad(kLocationPrefix + loc, true, false);
}

void MainMenuController::LoadFastLoc(bool)
{
    // The argument is ignored, and neither Fading nor the fader plays a part here.
    if (MenuServices::LoadScene())
        MenuServices::LoadScene()(kLastMovieScene, true);
}

// ---- panels ----

const ScreenFadeLists* MainMenuController::ListsOf(const engine::GameObject* screen) const
{
    if (!screen)
        return nullptr;
    // The lists are returned by address. They are members, so they last as long as the controller
    // that runs the cross-fade.
    if (screen == SettingsScreen.Get())
        return &_settings;
    if (screen == CreditsScreen.Get())
        return &_credits;
    if (screen == LoadGameScreen.Get())
        return &_loadGame;
    // The main screen has no lists: the opening animation owns its looks, so it is only shown.
    return nullptr;
}

void MainMenuController::OpenPanel(engine::GameObject* panel, engine::GameObject* first,
                                   engine::GameObject* second)
{
    // The image's active state also records that the darkening was brought up: BackFade activates
    // it, so going from one panel to another does not play it again.
    if (engine::Image* darken = BackFadeImage.Get(); darken && !darken->GetGameObject()->ActiveSelf())
        StartRoutine(BackFade());
    // The outgoing panel is whichever of the other two is active, with first preferred. Coming
    // from the main screen neither is, and null means that nothing fades out.
    engine::GameObject* shown = first && first->ActiveSelf()     ? first
                                : second && second->ActiveSelf() ? second
                                                                 : nullptr;
    Fade(panel, shown);
}

void MainMenuController::OpenSettings()
{
    engine::GameObject* panel = SettingsScreen.Get();
    // A panel that is already open is left alone; otherwise it would fade in a second time.
    if (Fading || (panel && panel->ActiveSelf()))
        return;
    OpenPanel(panel, CreditsScreen.Get(), LoadGameScreen.Get());
}

void MainMenuController::OpenCredits()
{
    engine::GameObject* panel = CreditsScreen.Get();
    if (Fading || (panel && panel->ActiveSelf()))
        return;
    // Placed after the check, so a refused click unlocks nothing.
    if (AchievementsBase* achievements = AchievementsBase::Instance())
        achievements->UnlockAchievement(AchievementsBase::AchievementsEnum::CREDITS_ENTERED);
    OpenPanel(panel, SettingsScreen.Get(), LoadGameScreen.Get());
}

void MainMenuController::OpenLoadGameScreen()
{
    engine::GameObject* panel = LoadGameScreen.Get();
    if (Fading || (panel && panel->ActiveSelf()))
        return;
    OpenPanel(panel, SettingsScreen.Get(), CreditsScreen.Get());
}

void MainMenuController::ClosePanel(engine::GameObject* panel)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("back");
    // Closing is the same cross-fade as opening, with the main screen as the incoming side.
    Fade(MainScreen.Get(), panel);
}

void MainMenuController::CloseSettings()
{
    if (Fading)
        return;
    ClosePanel(SettingsScreen.Get());
    // Lists left open are shut at once, without an animation of their own while the panel fades.
    for (const auto& dropdown : SettingsDropdowns)
        if (CustomDropdown* d = dropdown.Get())
            d->CloseInstantly();
}

void MainMenuController::CloseCredits()
{
    if (!Fading)
        ClosePanel(CreditsScreen.Get());
}

void MainMenuController::CloseLoadGameScreen()
{
    if (!Fading)
        ClosePanel(LoadGameScreen.Get());
}

void MainMenuController::ScrollLoadPage(bool right)
{
    int next = right ? _currentLoadPage + 1 : _currentLoadPage - 1;
    // The page stays within 0 to 2 and within the array. From page 1, right gives 2; from 2, right
    // is refused, and from 0, left is refused, so next is never negative here.
    if ((right && _currentLoadPage > 1) || (!right && _currentLoadPage < 1) ||
        next >= static_cast<int>(LoadPages.Length()))
        return;
    // Going left may start beyond a short array: on page 2 with two pages there is nothing to
    // hide, but page 1 is still shown.
    if (_currentLoadPage < static_cast<int>(LoadPages.Length()))
        if (engine::GameObject* page = LoadPages[static_cast<size_t>(_currentLoadPage)].Get())
            page->SetActive(false);
    if (engine::GameObject* page = LoadPages[static_cast<size_t>(next)].Get())
        page->SetActive(true);
    _currentLoadPage = next;
}

void MainMenuController::Fade(engine::GameObject* toIn, engine::GameObject* toOut)
{
    // The address of Fading goes along, so the checks in this class can see the change while it
    // runs. Each side brings its own lists, or null if it has none.
    StartRoutine(
        ScreenFadeLists::CrossFade({&Fading, &FadeTime, false}, toIn, ListsOf(toIn), toOut, ListsOf(toOut)));
}

engine::Routine MainMenuController::BackFade()
{
    // OpenPanel starts this only when the image exists, and these first lines rely on that. Inside
    // the loop the handle is read again, because the image may go away during a wait.
    engine::Image* image = BackFadeImage.Get();
    image->GetGameObject()->SetActive(true);
    float t = 0.0f;
    while (t < kBackFadeTime)
    {
        // Capping the time makes the last step land exactly on the full opacity; halfway, at 0.25
        // seconds, the alpha is 0.375.
        t = std::min(t + engine::Time::unscaledDeltaTime(), kBackFadeTime);
        if (engine::Image* i = BackFadeImage.Get())
            i->SetColor({0.0f, 0.0f, 0.0f, engine::Mathf::Lerp(0.0f, kBackFadeAlpha, t / kBackFadeTime)});
        co_await engine::NextFrame();
    }
}
