/*
 * Runs the pause menu as a small state machine over three flags: PauseMenuOpened follows the
 * request, Fading covers a screen change, and IsOn marks the fully open state. Opening freezes
 * time and audio at once and then fades the overlay in over several frames; closing releases them
 * at once and fades out. Start must capture the screens' fade lists and the original overlay and
 * backdrop values before any fade uses them. Questions swap the current screen for the yes/no page
 * and swap it back after the answer. Other systems reach the menu through hooks installed in
 * Awake.
 */
#include "frontend/menus/GamePauseUIManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/object/HandleType.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/hud/GameplayUIManager.h"
#include "frontend/menus/ConfirmPage.h"
#include "frontend/menus/MainMenuButton.h"
#include "frontend/menus/MenuServices.h"
#include "frontend/menus/SaveSlot.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SaveServices.h"

// The strings are the names by which fields and operations are reached from outside the class, so
// each must stay as it is even when its spelling is odd.
ENGINE_DEFINE_CLASS(GamePauseUIManager, "GamePauseUIManager")
{
    builder.Field("FadeTime", &GamePauseUIManager::FadeTime);
    builder.Field("Fading", &GamePauseUIManager::Fading);
    builder.Field("IsOn", &GamePauseUIManager::IsOn);
    builder.Field("PausePage", &GamePauseUIManager::PausePage);
    builder.Field("SettingsScreen", &GamePauseUIManager::SettingsScreen);
    builder.Field("LoadGameScreen", &GamePauseUIManager::LoadGameScreen);
    builder.Field("SaveGameScreen", &GamePauseUIManager::SaveGameScreen);
    builder.Field("ContinueText", &GamePauseUIManager::ContinueText);
    builder.Field("SaveGameText", &GamePauseUIManager::SaveGameText);
    builder.Field("LoadGameText", &GamePauseUIManager::LoadGameText);
    builder.Field("SettingsText", &GamePauseUIManager::SettingsText);
    builder.Field("MainMenuText", &GamePauseUIManager::MainMenuText);
    builder.Field("TextDefaultMaterial", &GamePauseUIManager::TextDefaultMaterial);
    builder.Field("TextSelectedMaterial", &GamePauseUIManager::TextSelectedMaterial);
    builder.Field("TextDefaultMaterialChinese", &GamePauseUIManager::TextDefaultMaterialChinese);
    builder.Field("TextSelectedMaterialChinese", &GamePauseUIManager::TextSelectedMaterialChinese);
    builder.Field("TextDefaultMaterialJapanese", &GamePauseUIManager::TextDefaultMaterialJapanese);
    builder.Field("TextSelectedMateriaJapanese", &GamePauseUIManager::TextSelectedMateriaJapanese);
    builder.Field("TextDefaultMaterialArabic", &GamePauseUIManager::TextDefaultMaterialArabic);
    builder.Field("TextSelectedMaterialArabic", &GamePauseUIManager::TextSelectedMaterialArabic);
    builder.Field("ConfirmPage", &GamePauseUIManager::ConfirmPage);
    builder.Field("BackImage", &GamePauseUIManager::BackImage);
    builder.Private("_defBackSize", &GamePauseUIManager::_defBackSize);
    builder.Field("DarkenImage", &GamePauseUIManager::DarkenImage);
    builder.Private("_darkenImageAlpha", &GamePauseUIManager::_darkenImageAlpha);
    builder.Field("SoundHelper", &GamePauseUIManager::SoundHelper);
    builder.Field("SaveSlotsToInitiate", &GamePauseUIManager::SaveSlotsToInitiate);
    builder.Field("ZeroSlot", &GamePauseUIManager::ZeroSlot);
    builder.Field("LoadSlots", &GamePauseUIManager::LoadSlots);
    builder.Field("SavePages", &GamePauseUIManager::SavePages);
    builder.Field("LoadPages", &GamePauseUIManager::LoadPages);
    builder.Private("_currentSavePage", &GamePauseUIManager::_currentSavePage);
    builder.Private("_currentloadPage", &GamePauseUIManager::_currentloadPage);
    builder.Field("PauseMenuOpened", &GamePauseUIManager::PauseMenuOpened);
    builder.Private("_currentlyActive", &GamePauseUIManager::_currentlyActive);
    builder.Method("OpenPauseScreen", &GamePauseUIManager::OpenPauseScreen);
    builder.Method("ClosePauseScreen", &GamePauseUIManager::ClosePauseScreen);
    builder.Method("OpenSettingsScreen", &GamePauseUIManager::OpenSettingsScreen);
    builder.Method("OpenLoadGameScreen", &GamePauseUIManager::OpenLoadGameScreen);
    builder.Method("OpenSaveGameScreen", &GamePauseUIManager::OpenSaveGameScreen);
    builder.Method("ChangeSavePage", &GamePauseUIManager::ChangeSavePage);
    builder.Method("ChangeLoadPage", &GamePauseUIManager::ChangeLoadPage);
    builder.Method("OpenMainMenu", &GamePauseUIManager::OpenMainMenu);
    builder.Method("OnApplicationFocus", &GamePauseUIManager::OnApplicationFocus);
    builder.Method("OnApplicationPause", &GamePauseUIManager::OnApplicationPause);
}

namespace
{
// The backdrop is drawn for screens of this aspect or wider; narrower ones scale it up.
constexpr float kBackdropAspect = 1.77777f;
const char* const kMainMenuScene = "MainMenu";
// Goes to the yes/no page as the term that selects its text.
constexpr int kExitQuestion = 3;

engine::Handle<GamePauseUIManager>& Cache()
{
    // A function-local static, so the handle exists from the first call, whichever code asks
    // first.
    static engine::Handle<GamePauseUIManager> cache;
    return cache;
}

// The menu that last woke, without a search: what the per-frame queries of the layers below read.
GamePauseUIManager* Current()
{
    // A menu already marked for destruction counts as absent, so a new one can take its place in
    // the cache.
    GamePauseUIManager* m = Cache().Get();
    return m && !m->IsDestroyPending() ? m : nullptr;
}

} // namespace

GamePauseUIManager* GamePauseUIManager::Instance()
{
    if (GamePauseUIManager* m = Current())
        return m;
    // Reached only when the cache holds no usable menu. The result may be null, in which case the
    // next call searches again.
    Cache() = engine::FindObjectOfType<GamePauseUIManager>(false);
    return Cache().Get();
}

void GamePauseUIManager::Awake()
{
    // A live menu keeps the cache, so a second one waking beside it does not displace it.
    if (!Current())
        Cache() = this;
    // The hooks capture nothing and look the menu up on every call, so they answer false once it
    // is gone instead of reaching a destroyed object.
    InputController::PauseMenuIsOn() = []
    {
        GamePauseUIManager* m = Current();
        return m && m->IsOn;
    };
    // Reads the other flag: this one is true from the start of opening, while IsOn waits for the
    // fade to end.
    AudioManager::PauseMenuOpened() = []
    {
        GamePauseUIManager* m = Current();
        return m && m->PauseMenuOpened;
    };
    GameplayUIManager::OpenPauseScreen() = []
    {
        if (GamePauseUIManager* m = GamePauseUIManager::Instance())
            m->OpenPauseScreen();
    };
    SaveServices::SlotWritten() = [](int slot)
    {
        GamePauseUIManager* m = GamePauseUIManager::Instance();
        if (!m)
            return;
        // Slot 0 has two views, so writing it refreshes both ZeroSlot and the first entry of
        // LoadSlots. Slot 5 refreshes only LoadSlots[5], and a number outside the list refreshes
        // nothing.
        if (slot == 0)
            if (SaveSlot* zero = m->ZeroSlot.Get())
                zero->UpdateScreen();
        if (slot >= 0 && static_cast<size_t>(slot) < m->LoadSlots.Count())
            if (SaveSlot* load = m->LoadSlots[static_cast<size_t>(slot)].Get())
                load->UpdateScreen();
    };
}

void GamePauseUIManager::Start()
{
    // Taken before the first opening, because the fades overwrite the image's alpha and need this
    // value as their full darkness.
    if (engine::Image* darken = DarkenImage.Get())
        _darkenImageAlpha = darken->color().a;
    _settings = ScreenFadeLists::Capture(SettingsScreen.Get());
    _saveGame = ScreenFadeLists::Capture(SaveGameScreen.Get());
    _loadGame = ScreenFadeLists::Capture(LoadGameScreen.Get());
    _confirm = ScreenFadeLists::Capture(ConfirmObject());
    if (engine::Image* back = BackImage.Get())
    {
        // The unscaled size must be stored before OnAspectChanged runs below, since every later
        // scale is computed from it.
        engine::Vector3 s = back->GetTransform()->localScale();
        _defBackSize = {s.x, s.y};
    }
    if (InputController* input = InputController::Instance())
        _aspectToken = input->OnAspectRatioChange.Add(
            [self = engine::Handle<GamePauseUIManager>(this)]
            {
                // The handle gives null if the menu has been destroyed by the time the event
                // fires.
                if (GamePauseUIManager* m = self.Get())
                    m->OnAspectChanged();
            });
    // Applies the aspect already in force, without waiting for a change to be reported.
    OnAspectChanged();
}

void GamePauseUIManager::OnDestroy()
{
    // The menu can be destroyed while still open, for example when leaving for the main menu, and
    // the time scale would otherwise stay at 0 in the next scene.
    engine::Time::SetTimeScale(1.0f);
    if (InputController* input = InputController::Instance(); input && _aspectToken)
        input->OnAspectRatioChange.Remove(_aspectToken);
}

void GamePauseUIManager::OnAspectChanged()
{
    engine::Image* back = BackImage.Get();
    if (!back)
        return;
    InputController* input = InputController::Instance();
    float aspect = input ? input->Aspect : 0.0f;
    // Before a camera is known the aspect reads 0; the backdrop then keeps its size.
    float k = aspect > 0.0f && kBackdropAspect / aspect > 1.0f ? kBackdropAspect / aspect : 1.0f;
    engine::Vector3 s = back->GetTransform()->localScale();
    // Scales from the stored size and not the current one, so repeated changes do not add up. A
    // 4:3 screen has an aspect of about 1.333, giving k of about 1.333; at 16:9 or wider k is 1.
    // The depth scale is left alone.
    back->GetTransform()->SetLocalScale({_defBackSize.x * k, _defBackSize.y * k, s.z});
}

engine::GameObject* GamePauseUIManager::ConfirmObject() const
{
    ::ConfirmPage* page = ConfirmPage.Get();
    return page ? page->GetGameObject() : nullptr;
}

bool GamePauseUIManager::ConfirmShown() const
{
    engine::GameObject* o = ConfirmObject();
    // Tests the page's own active flag, not whether its parents are active.
    return o && o->ActiveSelf();
}

const ScreenFadeLists* GamePauseUIManager::ListsOf(const engine::GameObject* screen) const
{
    // Must come first: a null screen would otherwise match the first screen handle that is unset
    // and return that screen's lists.
    if (!screen)
        return nullptr;
    if (screen == SettingsScreen.Get())
        return &_settings;
    if (screen == SaveGameScreen.Get())
        return &_saveGame;
    if (screen == LoadGameScreen.Get())
        return &_loadGame;
    if (screen == ConfirmObject())
        return &_confirm;
    return nullptr;
}

void GamePauseUIManager::Update()
{
    // Escape only closes. Requiring IsOn keeps it from interrupting the opening fade.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !Fading && IsOn)
        ClosePauseScreen();
}

// ---- opening and closing ----

void GamePauseUIManager::OpenPauseScreen()
{
    InputController* input = InputController::Instance();
    // Refused during a drag or a screen fade. The focus and pause notices call Open directly and
    // skip this test.
    if ((input && input->Dragging) || Fading)
        return;
    Open(true);
}

void GamePauseUIManager::OnApplicationFocus(bool hasFocus)
{
    // Opens without the global input block, which only the button path sets.
    if (!hasFocus && !IsOn)
        Open(false);
}

void GamePauseUIManager::OnApplicationPause(bool paused)
{
    if (paused && !IsOn)
        Open(false);
}

void GamePauseUIManager::Open(bool byButton)
{
    PauseMenuOpened = true;
    // From here on scaled time stands still, so anything the menu animates has to use unscaled
    // time.
    engine::Time::SetTimeScale(0.0f);
    engine::Cursor::SetVisible(true);
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetPaused(true);
    // Its first step runs now, so the save check sees the locks as they were before the menu.
    StartRoutine("PauseOpening", PauseOpening(true));
    // Has to follow the routine's first step, because checkoutForSaveAvail counts GlobalBlocked as
    // a reason to refuse saving. Set earlier, it would disable the save button on every opening by
    // button.
    if (byButton)
        if (InputController* input = InputController::Instance())
            input->GlobalBlocked = true;
}

engine::Routine GamePauseUIManager::PauseOpening(bool withSaveCheck)
{
    if (withSaveCheck)
        checkoutForSaveAvail();
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("menu_open");
    if (engine::Graphic* first = _settings.FirstText())
        first->SetColor(engine::Color::White());
    // Everything above runs inside the StartRoutine call in Open; the screens appear one frame
    // later.
    co_await engine::NextFrame();
    if (engine::GameObject* page = PausePage.Get())
        page->SetActive(true);
    // Runs as a separate routine beside the loop below, so the settings fade in while the overlay
    // darkens.
    CrossFade(SettingsScreen.Get(), nullptr);
    float t = 0.0f;
    while (t < FadeTime)
    {
        // With FadeTime 0.2, after 0.05 seconds the overlay has a quarter of its full alpha. With
        // FadeTime 0 the loop is skipped, so the division by it is never reached.
        t += engine::Time::unscaledDeltaTime();
        if (engine::Image* darken = DarkenImage.Get())
            darken->SetColor({0.0f, 0.0f, 0.0f, engine::Mathf::Lerp(0.0f, _darkenImageAlpha, t / FadeTime)});
        co_await engine::NextFrame();
    }
    // Set last, so Escape and the PauseMenuIsOn hook treat the menu as open only once the fade is
    // over.
    IsOn = true;
}

void GamePauseUIManager::ClosePauseScreen()
{
    // An open question must be answered first; closing under it would leave its handler
    // registered.
    if (Fading || ConfirmShown())
        return;
    // Input, time and sound come back before the closing fade starts, while IsOn stays true until
    // it ends.
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = false;
    PauseMenuOpened = false;
    engine::Time::SetTimeScale(1.0f);
    PlayerCharacter* player = PlayerCharacter::Instance();
    // Opening made the cursor visible. It is hidden again only when the player is in a cutscene,
    // and otherwise stays as it is.
    if (player && player->CurrentStateID() == StateID::PlayerCutscene)
        engine::Cursor::SetVisible(false);
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetPaused(false);
    StartRoutine("PauseClosing", PauseClosing());
}

engine::Routine GamePauseUIManager::PauseClosing()
{
    // A null target means the shown screen fades out with nothing replacing it.
    for (engine::GameObject* screen : {SettingsScreen.Get(), SaveGameScreen.Get(), LoadGameScreen.Get()})
        if (screen && screen->ActiveSelf())
            CrossFade(nullptr, screen);
    float t = 0.0f;
    while (t < FadeTime)
    {
        t += engine::Time::unscaledDeltaTime();
        if (engine::Image* darken = DarkenImage.Get())
            darken->SetColor({0.0f, 0.0f, 0.0f, engine::Mathf::Lerp(_darkenImageAlpha, 0.0f, t / FadeTime)});
        co_await engine::NextFrame();
    }
    IsOn = false;
    // Deactivated only after the fade, since hiding them sooner would cut it short.
    for (engine::GameObject* o : {PausePage.Get(), LoadGameScreen.Get(), SaveGameScreen.Get()})
        if (o)
            o->SetActive(false);
}

// ---- cross-fades and screens ----

void GamePauseUIManager::CrossFade(engine::GameObject* toIn, engine::GameObject* toOut)
{
    // Passes the addresses of Fading and FadeTime, so the routine shares the flag that the open,
    // close and screen requests test. ListsOf gives null for a null screen, which lets either side
    // be absent.
    StartRoutine(
        ScreenFadeLists::CrossFade({&Fading, &FadeTime, true}, toIn, ListsOf(toIn), toOut, ListsOf(toOut)));
}

void GamePauseUIManager::ShowScreen(engine::GameObject* target, engine::GameObject* first,
                                    engine::GameObject* second)
{
    // Asking for the screen already shown is ignored, as is any change while a question is up,
    // because AfterAnswer has to find the replaced screen as Ask left it.
    if (Fading || (target && target->ActiveSelf()) || ConfirmShown())
        return;
    // When both are active only `first` is faded out, so the order of the arguments sets the
    // priority.
    if (first && first->ActiveSelf())
        CrossFade(target, first);
    else if (second && second->ActiveSelf())
        CrossFade(target, second);
    else
    {
        for (engine::GameObject* other : {first, second})
            if (other)
                other->SetActive(false);
        if (target)
            target->SetActive(true);
    }
}

void GamePauseUIManager::OpenSettingsScreen()
{
    ShowScreen(SettingsScreen.Get(), SaveGameScreen.Get(), LoadGameScreen.Get());
}

void GamePauseUIManager::OpenLoadGameScreen()
{
    ShowScreen(LoadGameScreen.Get(), SettingsScreen.Get(), SaveGameScreen.Get());
}

void GamePauseUIManager::OpenSaveGameScreen()
{
    ShowScreen(SaveGameScreen.Get(), SettingsScreen.Get(), LoadGameScreen.Get());
}

void GamePauseUIManager::ChangePage(engine::Array<engine::Handle<engine::GameObject>>& pages, int& current,
                                    bool right)
{
    int next = right ? current + 1 : current - 1;
    // Pages run from 0 to 2 at most. From page 1 a step right gives 2, and another is refused
    // because current is above 1. With only two pages, the step from 1 to 2 is stopped by the
    // length test. A step left from 0 is refused before next = -1 could be used as an index.
    if ((right && current > 1) || (!right && current < 1) || next >= static_cast<int>(pages.Length()))
        return;
    // A step left passes the test above even when current equals the length, so the old page is
    // checked separately.
    if (current < static_cast<int>(pages.Length()))
        if (engine::GameObject* page = pages[static_cast<size_t>(current)].Get())
            page->SetActive(false);
    if (engine::GameObject* page = pages[static_cast<size_t>(next)].Get())
        page->SetActive(true);
    current = next;
}

void GamePauseUIManager::ChangeSavePage(bool right)
{
    ChangePage(SavePages, _currentSavePage, right);
}

void GamePauseUIManager::ChangeLoadPage(bool right)
{
    ChangePage(LoadPages, _currentloadPage, right);
}

// ---- questions ----

void GamePauseUIManager::Ask(const std::string& text, int term, void (GamePauseUIManager::*answer)(bool))
{
    ::ConfirmPage* page = ConfirmPage.Get();
    if (!page)
    {
        engine::Log::Warning(engine::Str("GamePauseUIManager on \"", Name(),
                                         "\": no confirmation page; the question counts as refused"));
        // Cleared so that AfterAnswer does not fade back to a screen remembered from an earlier
        // question. The answer is delivered before Ask returns.
        _currentlyActive = nullptr;
        (this->*answer)(false);
        return;
    }
    for (engine::GameObject* screen : {SettingsScreen.Get(), LoadGameScreen.Get(), SaveGameScreen.Get()})
        if (screen && screen->ActiveSelf())
        {
            // Remembered for AfterAnswer, which brings this screen back once the question is
            // settled.
            _currentlyActive = screen;
            CrossFade(page->GetGameObject(), screen);
        }
    page->SetConfirmer(text, nullptr, term);
    // Each registration removes itself when its answer comes.
    auto token = std::make_shared<engine::Event<bool>::Token>(0);
    *token = page->OnConfirmed.Add(
        [self = engine::Handle<GamePauseUIManager>(this), answer, token](bool ok)
        {
            if (GamePauseUIManager* m = self.Get())
            {
                // The handler can learn its own token only after Add has returned, so both share
                // it through the pointer. It is copied here because AfterAnswer reads it from the
                // member.
                m->_answerToken = *token;
                (m->*answer)(ok);
            }
        });
}

void GamePauseUIManager::SetConfirm(const std::string& text, int term)
{
    Ask(text, term, &GamePauseUIManager::ConfirmSome);
}

void GamePauseUIManager::OpenMainMenu()
{
    // Prevents a second request from registering another handler while a question is still
    // waiting.
    if (ConfirmShown())
        return;
    Ask("", kExitQuestion, &GamePauseUIManager::ConfirmExitToMenu);
}

void GamePauseUIManager::AfterAnswer()
{
    engine::GameObject* back = _currentlyActive.Get();
    // Only one of the three menu screens is brought back; a remembered object that no longer
    // matches is ignored.
    if (back &&
        (back == SettingsScreen.Get() || back == LoadGameScreen.Get() || back == SaveGameScreen.Get()))
        CrossFade(back, ConfirmObject());
    if (::ConfirmPage* page = ConfirmPage.Get(); page && _answerToken)
        page->OnConfirmed.Remove(_answerToken);
    // Zero means no registration, so a later call cannot remove the same token twice.
    _answerToken = 0;
}

void GamePauseUIManager::ConfirmSome(bool ok)
{
    // Listeners hear the answer before the fade back to the previous screen begins.
    if (!OnConfirmed.Empty())
        OnConfirmed.Invoke(ok);
    AfterAnswer();
}

void GamePauseUIManager::ConfirmExitToMenu(bool ok)
{
    if (ok)
    {
        if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
            engine::Engine::Destroy(saves->GetGameObject());
        // The hook is tested before the call because it may be unset. The time scale is not
        // restored here; OnDestroy does that when the menu goes.
        if (MenuServices::LoadScene())
            MenuServices::LoadScene()(kMainMenuScene, true);
    }
    // Runs for both answers, so the handler is removed on a yes as well.
    AfterAnswer();
}

// ---- save availability ----

void GamePauseUIManager::checkoutForSaveAvail()
{
    bool unavailable = false;
    // Without an input controller or a player, that source simply adds no reason to refuse.
    if (InputController* input = InputController::Instance())
        unavailable = input->BlockSaves || input->GlobalBlocked || input->Blocked;
    if (PlayerCharacter* player = PlayerCharacter::Instance())
    {
        StateID state = player->CurrentStateID();
        unavailable = unavailable || state == StateID::PlayerCutscene ||
                      state == StateID::PlayerMiniCutscene || state == StateID::PlayerObjectMove;
    }
    engine::Text* label = SaveGameText.Get();
    // The button is found through the label, so without a label nothing is updated.
    if (!label)
        return;
    if (engine::Transform* parent = label->GetTransform()->parent())
        if (auto* button = parent->GetComponent<MainMenuButton>())
            button->SetEnabled(!unavailable);
    // Half opacity shows the entry as unavailable. Full alpha is written back otherwise, undoing
    // an earlier dimming.
    label->SetColor({1.0f, 1.0f, 1.0f, unavailable ? 0.5f : 1.0f});
}
