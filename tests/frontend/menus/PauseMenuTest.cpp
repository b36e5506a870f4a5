/*
 * Exercises the pause menu through its public calls, the Escape key and application events, and
 * checks what it does to time, sound, cursor, input locks and screens. A test usually opens the
 * menu, lets half a second pass so the fade ends, and then makes one request at a time. That wait
 * matters because the menu ignores many requests while it is fading. The last test repeats opening
 * and closing in a gameplay scene whose player is in a cutscene.
 */
#include "core/audio/AudioManager.h"
#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "frontend/hud/GameplayUIManager.h"
#include "frontend/menus/MenuServices.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/core/support/GameplayFixture.h"
#include "tests/frontend/menus/MenuFixture.h"
#include "tests/frontend/menus/PauseMenuScene.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace
{

// Holds the menu scene together with the input controller whose locks the menu reads and changes.
class PauseMenuTest : public MenuFixture
{
protected:
    // The closing frame lets the controller and the menu start, so that the hooks between them are
    // in place before a test uses them.
    void SetUp() override
    {
        MenuFixture::SetUp();
        input = GameObject::Create("Input")->AddComponent<InputController>();
        s = PauseMenuScene::Build(canvas);
        menu = s.menu;
        E().Step();
    }
    // The services are shared static state. A test may have stored a callback that refers to its
    // local variables, so they are reset before the scene is taken down and before another test
    // can call them.
    void TearDown() override
    {
        MenuServices::Reset();
        MenuFixture::TearDown();
    }
    // A failed ASSERT here leaves only this helper, not the calling test, which then carries on
    // with a menu that is not open.
    void OpenFully()
    {
        menu->OpenPauseScreen();
        E().AdvanceTime(0.5);
        ASSERT_TRUE(menu->IsOn);
    }
    // Lets every running fade end.
    void Settle() { E().AdvanceTime(0.5); }
    int MenuSounds() const { return static_cast<int>(s.sounds->Requested().size()); }

    InputController* input = nullptr;
    PauseMenuScene s;
    GamePauseUIManager* menu = nullptr;
};

// Separates what changes at once from what waits for the fade. Time, cursor, audio and the input
// lock switch inside the call, while IsOn and the active flags follow when the fade ends, on
// opening as on closing.
TEST_F(PauseMenuTest, OpensOnTheSettingsScreenWithTimeStoppedAndClosesBack)
{
    // Hidden first, so that finding it visible afterwards is the menu's doing.
    engine::Cursor::SetVisible(false);
    menu->OpenPauseScreen();
    EXPECT_TRUE(menu->PauseMenuOpened);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_TRUE(manager->Paused());
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(s.sounds->Requested(), (std::vector<std::string>{"menu_open"}));
    EXPECT_TRUE(AudioManager::PauseMenuOpened()());
    EXPECT_FALSE(InputController::PauseMenuIsOn()());
    EXPECT_FALSE(menu->IsOn);

    float gameTime = engine::Time::time();
    E().AdvanceTime(0.5); // unscaled: the fades run while the game stands still
    EXPECT_TRUE(menu->IsOn);
    // The first pair of parentheses fetches the stored callback and the second one calls it.
    EXPECT_TRUE(InputController::PauseMenuIsOn()());
    EXPECT_TRUE(s.page->ActiveSelf());
    EXPECT_TRUE(s.settings->ActiveSelf());
    EXPECT_FLOAT_EQ(s.settingsImage->color().a, 0.9f);
    EXPECT_FLOAT_EQ(s.settingsLabel->color().a, 1.0f);
    // The scene authors the darkening in white; the menu turns it black and keeps the authored
    // alpha of 0.8.
    EXPECT_EQ(s.darken->color(), (engine::Color{0, 0, 0, 0.8f}));
    EXPECT_FLOAT_EQ(engine::Time::time(), gameTime);

    menu->ClosePauseScreen();
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(menu->PauseMenuOpened);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(manager->Paused());
    EXPECT_TRUE(menu->IsOn); // until the closing fade ends
    E().AdvanceTime(0.5);
    EXPECT_FALSE(menu->IsOn);
    EXPECT_FALSE(s.page->ActiveSelf());
    EXPECT_FALSE(s.settings->ActiveSelf());
    EXPECT_FLOAT_EQ(s.darken->color().a, 0.0f);
}

// Opening sets GlobalBlocked itself, so the menu has to look at the locks before that. Reading
// them afterwards would find a block in every case, and the free case would fail.
TEST_F(PauseMenuTest, TheSaveButtonFollowsTheLocksAsTheyWereBeforeOpening)
{
    struct Case
    {
        const char* what;
        bool blockSaves, globalBlocked, blocked;
        bool available;
    };
    const Case cases[] = {
        {"free", false, false, false, true},
        {"saves blocked", true, false, false, false},
        {"a cutscene's global block", false, true, false, false},
        {"a puzzle's block", false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        input->BlockSaves = c.blockSaves;
        input->GlobalBlocked = c.globalBlocked;
        input->Blocked = c.blocked;
        OpenFully();
        EXPECT_EQ(s.saveButton->IsEnabled(), c.available);
        EXPECT_FLOAT_EQ(s.saveLabel->color().a, c.available ? 1.0f : 0.5f);
        input->Blocked = false;
        menu->ClosePauseScreen();
        // The closing fade must end before the next case, or the next opening would be ignored.
        Settle();
    }
}

// The HUD reaches the menu through a static callback that the menu has registered, so neither
// needs a pointer to the other.
TEST_F(PauseMenuTest, TheHudsSettingsButtonOpensIt)
{
    ASSERT_TRUE(GameplayUIManager::OpenPauseScreen());
    GameplayUIManager::OpenPauseScreen()();
    EXPECT_TRUE(menu->PauseMenuOpened);
    EXPECT_TRUE(input->GlobalBlocked);
}

// A drag refuses the menu call but not a focus loss, which opens the menu without setting
// GlobalBlocked.
TEST_F(PauseMenuTest, TheButtonIsIgnoredWhileDraggingOrFadingButAFocusLossOpensAnyway)
{
    input->Dragging = true;
    menu->OpenPauseScreen();
    EXPECT_FALSE(menu->PauseMenuOpened);
    menu->OnApplicationFocus(true); // regaining focus does nothing
    EXPECT_FALSE(menu->PauseMenuOpened);
    menu->OnApplicationFocus(false);
    EXPECT_TRUE(menu->PauseMenuOpened);
    EXPECT_FALSE(input->GlobalBlocked); // only the button blocks the world
    Settle();
    ASSERT_TRUE(menu->IsOn);
    menu->OnApplicationFocus(false); // fully open: nothing
    menu->OnApplicationPause(true);
    // One sound for one real opening: the refused call, the regained focus and the events on an
    // open menu add none.
    EXPECT_EQ(MenuSounds(), 1);

    // Closing clears the global block whoever set it.
    input->GlobalBlocked = true;
    menu->ClosePauseScreen();
    EXPECT_FALSE(input->GlobalBlocked);
    Settle();
    input->Dragging = false;
    // Being paused by the system opens the menu just as a focus loss does.
    menu->OnApplicationPause(true);
    EXPECT_TRUE(menu->PauseMenuOpened);
    Settle();
    menu->OpenSaveGameScreen();
    ASSERT_TRUE(menu->Fading);
    menu->ClosePauseScreen(); // during a fade: ignored
    EXPECT_TRUE(menu->PauseMenuOpened);
}

// A request made during a fade is dropped, not queued: after settling, the save screen is up and
// the load screen has not followed.
TEST_F(PauseMenuTest, ScreensCrossFadeAndIgnoreRequestsDuringAFade)
{
    OpenFully();
    menu->OpenSaveGameScreen();
    EXPECT_TRUE(menu->Fading);
    menu->OpenLoadGameScreen(); // ignored during the fade
    // 0.1 s is inside the fade, so the settings image is already below its authored 0.9.
    E().AdvanceTime(0.1);
    EXPECT_LT(s.settingsImage->color().a, 0.9f);
    Settle();
    EXPECT_FALSE(menu->Fading);
    EXPECT_FALSE(s.settings->ActiveSelf());
    EXPECT_TRUE(s.save->ActiveSelf());
    EXPECT_FALSE(s.load->ActiveSelf());
    // Asking for the screen that is already up starts no fade, so the next request is accepted at
    // once.
    menu->OpenSaveGameScreen(); // already shown
    EXPECT_FALSE(menu->Fading);
    menu->OpenLoadGameScreen();
    Settle();
    EXPECT_TRUE(s.load->ActiveSelf());
    EXPECT_FALSE(s.save->ActiveSelf());
    menu->OpenSettingsScreen();
    Settle();
    EXPECT_TRUE(s.settings->ActiveSelf());
    EXPECT_FALSE(s.load->ActiveSelf());
    // Back at 0.9 and not at 1: fading out must not lose the authored alpha.
    EXPECT_FLOAT_EQ(s.settingsImage->color().a, 0.9f);
}

// The save index goes 0, 0, 1, 2, 2: a step past either end is ignored and does not wrap round.
TEST_F(PauseMenuTest, SlotPagesStopAtTheirEndsAndStayAcrossReopening)
{
    OpenFully();
    menu->OpenSaveGameScreen();
    Settle();
    menu->ChangeSavePage(false); // page 0: nothing
    EXPECT_EQ(menu->CurrentSavePage(), 0);
    menu->ChangeSavePage(true);
    menu->ChangeSavePage(true);
    menu->ChangeSavePage(true); // page 2: nothing
    EXPECT_EQ(menu->CurrentSavePage(), 2);
    EXPECT_FALSE(menu->SavePages[0]->ActiveSelf());
    EXPECT_FALSE(menu->SavePages[1]->ActiveSelf());
    EXPECT_TRUE(menu->SavePages[2]->ActiveSelf());
    // The load pages have their own index and can be turned while the save screen is showing.
    menu->ChangeLoadPage(true);
    EXPECT_EQ(menu->CurrentLoadPage(), 1);

    menu->ClosePauseScreen();
    Settle();
    OpenFully();
    // Reopening goes back to the settings screen, but both page indices survive.
    EXPECT_TRUE(s.settings->ActiveSelf());
    EXPECT_FALSE(s.save->ActiveSelf());
    EXPECT_EQ(menu->CurrentSavePage(), 2);
    EXPECT_EQ(menu->CurrentLoadPage(), 1);
}

// Escape has three outcomes: nothing during a fade, the answer no while a question is up, and
// closing otherwise. One press must not do two of these, which is why the menu is still open after
// the question is answered.
TEST_F(PauseMenuTest, EscapeClosesOnlyAFullyOpenMenuWithoutAQuestion)
{
    OpenFully();
    menu->OpenSaveGameScreen();
    In().TapKey(engine::KeyCode::Escape); // during the fade
    E().Step(2);
    EXPECT_TRUE(menu->PauseMenuOpened);
    Settle();

    // Starts as true, so a false afterwards proves that the answer arrived.
    bool answered = true;
    menu->OnConfirmed.Add([&](bool ok) { answered = ok; });
    menu->SetConfirm("", 2);
    Settle();
    ASSERT_TRUE(s.confirm->GetGameObject()->ActiveSelf());
    In().TapKey(engine::KeyCode::Escape); // the page answers no, the menu stays
    E().Step(2);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(menu->PauseMenuOpened);
    Settle();
    EXPECT_FALSE(s.confirm->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(s.save->ActiveSelf());

    In().TapKey(engine::KeyCode::Escape);
    E().Step(2);
    EXPECT_FALSE(menu->PauseMenuOpened);
}

// The text comes from the number passed along and the caller's own wording is ignored. While the
// question is up the menu cannot be closed.
TEST_F(PauseMenuTest, AQuestionShowsItsFixedTextAndReportsTheAnswerOnce)
{
    OpenFully();
    std::vector<bool> answers;
    // The listener needs its own token to remove itself, but Add returns the token only after the
    // listener exists. Sharing it through a pointer lets the value be filled in afterwards.
    auto token = std::make_shared<engine::Event<bool>::Token>();
    *token = menu->OnConfirmed.Add(
        [&, token](bool ok)
        {
            answers.push_back(ok);
            menu->OnConfirmed.Remove(*token);
        });
    menu->SetConfirm("Apply the new size?", 0);
    EXPECT_EQ(s.question->text(), "Confirm screen resolution change and apply settigns?");
    Settle();
    EXPECT_FALSE(s.settings->ActiveSelf());
    EXPECT_TRUE(s.confirm->GetGameObject()->ActiveSelf());
    menu->ClosePauseScreen(); // ignored while the question is up
    EXPECT_TRUE(menu->PauseMenuOpened);
    s.confirm->OnConfirm(true);
    s.confirm->OnConfirm(false); // nobody listens any more
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    // The page drops its listeners too, so the answer to a later question cannot reach an earlier
    // asker.
    EXPECT_TRUE(s.confirm->OnConfirmed.Empty());
    Settle();
    EXPECT_TRUE(s.settings->ActiveSelf());
    EXPECT_FALSE(s.confirm->GetGameObject()->ActiveSelf());
}

// Answering no must leave everything as it was, including the load screen that was showing;
// answering yes requests the MainMenu scene once, from the bundle.
TEST_F(PauseMenuTest, TheExitQuestionLeavesForTheMainMenuOnlyOnYes)
{
    std::vector<std::pair<std::string, bool>> loads;
    MenuServices::LoadScene() = [&](const std::string& scene, bool fromBundle)
    { loads.emplace_back(scene, fromBundle); };
    GameObject* saves = GameObject::Create("SaveLoadMenu");
    saves->AddComponent<SaveLoadMenu>();
    OpenFully();
    menu->OpenLoadGameScreen();
    Settle();

    menu->OpenMainMenu();
    EXPECT_EQ(s.question->text(), "Are you sure you want to exit to the Main Menu?");
    Settle();
    menu->OpenMainMenu(); // the page is up: ignored
    // An enlarged button stands in for one under the pointer; the answer has to bring it back to
    // scale 1, or it would still be enlarged at the next question.
    s.no->GetTransform()->SetLocalScale({3, 3, 1});
    s.confirm->OnConfirm(false);
    EXPECT_FLOAT_EQ(s.no->GetTransform()->localScale().x, 1.0f); // the answer buttons lose their hover
    Settle();
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(s.load->ActiveSelf());
    EXPECT_FALSE(saves->IsDestroyPending());

    menu->OpenMainMenu();
    Settle();
    s.confirm->OnConfirm(true);
    // Destruction is deferred, so the object is checked for being marked and not for being gone.
    // It survived the earlier no.
    EXPECT_TRUE(saves->IsDestroyPending());
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, bool>>{{"MainMenu", true}}));
}

// At 4:3 the factor is 1.77777 / 1.33333, about 1.3333, which takes the scale from 2 to about
// 2.6667.
TEST_F(PauseMenuTest, TheBackdropGrowsOnScreensNarrowerThanSixteenByNine)
{
    // The scale is changed before a second menu is created, so that this menu starts with 2 as its
    // base; the fixture's own menu started earlier, with scale 1.
    s.back->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* o = PauseMenuScene::Child("SecondMenu", canvas);
    auto* second = o->AddComponent<GamePauseUIManager>();
    second->BackImage = s.back;
    E().Step();
    input->Aspect = 4.0f / 3.0f;
    input->OnAspectRatioChange.Invoke();
    EXPECT_NEAR(s.back->GetTransform()->localScale().x, 2.0f * 1.77777f / (4.0f / 3.0f), 1e-4f);
    input->Aspect = 2.0f;
    input->OnAspectRatioChange.Invoke();
    // At an aspect of 2.0 the scale is 2 again, so the factor is applied to the remembered base
    // and does not build up from one change to the next.
    EXPECT_FLOAT_EQ(s.back->GetTransform()->localScale().y, 2.0f);
}

// The menu is destroyed while open, with no call to close it. Without this clean-up the next scene
// would start with time standing still, and the input controller would still be told that a menu
// is open.
TEST_F(PauseMenuTest, DestroyingTheMenuLetsTimeRunAgain)
{
    OpenFully();
    engine::Engine::Destroy(menu->GetGameObject());
    E().Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(InputController::PauseMenuIsOn()());
}

// Terms 0 to 3 select a text; 7 and -1 show that values outside this range on either side give an
// empty question and still accept an answer.
TEST_F(PauseMenuTest, TheYesNoPageShowsOneFixedQuestionPerTerm)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Confirm screen resolution change and apply settigns?"},
        {1, "Are you sure that you want to load game? Unsaved progress will be lost!"},
        {2, "Are you sure that you want to overwrite the game?"},
        {3, "Are you sure you want to exit to the Main Menu?"},
        {7, ""},
        {-1, ""},
    };
    GameObject* hidden = GameObject::Create("Slots");
    GameObject* shown = GameObject::Create("Hint");
    shown->SetActive(false);
    GameObject* caller = GameObject::Create("Caller");
    s.confirm->ObjectToDisableOnActive = engine::Array<engine::Handle<GameObject>>::Of({hidden});
    s.confirm->ObjectToEnableOnInactive = engine::Array<engine::Handle<GameObject>>::Of({shown});
    for (const auto& [term, text] : cases)
    {
        SCOPED_TRACE(term);
        // Switched off again in each round, so finding the caller active after the answer shows
        // that the page reactivated it.
        caller->SetActive(false);
        s.confirm->SetConfirmer("whatever the caller says", caller, term);
        EXPECT_EQ(s.question->text(), text);
        EXPECT_FALSE(hidden->ActiveSelf());
        s.confirm->OnConfirm(true);
        EXPECT_TRUE(shown->ActiveSelf());
        EXPECT_TRUE(caller->ActiveSelf());
        // Shown again so that the next round can prove it is hidden anew.
        hidden->SetActive(true);
    }
}

// The menu in a gameplay scene whose player plays a cutscene.
class PauseMenuInCutsceneTest : public GameplayFixture
{
};

// None of the input locks is set by the test, so saving is refused because of the player's state.
// The cursor has to vanish within the closing call, before another frame is stepped.
TEST_F(PauseMenuInCutsceneTest, DuringACutsceneSavingIsOffAndClosingHidesTheCursorAgain)
{
    GameObject* canvas = GameObject::Create("Canvas");
    PauseMenuScene s = PauseMenuScene::Build(canvas);
    E().Step();
    // 30 s is far longer than the half second spent in the menu, so the cutscene cannot end during
    // the checks.
    player->SetCutsceneState(30.0f, false);
    E().Step();
    ASSERT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    s.menu->OpenPauseScreen();
    E().AdvanceTime(0.5);
    EXPECT_FALSE(s.saveButton->IsEnabled());
    EXPECT_TRUE(engine::Cursor::visible());
    s.menu->ClosePauseScreen();
    EXPECT_FALSE(engine::Cursor::visible());
}

} // namespace
