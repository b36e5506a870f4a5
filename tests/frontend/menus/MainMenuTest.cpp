/*
 * Tests the main menu controller from its start to the point where it would load a save, load a
 * scene or quit. Those actions and the slot index are replaced by functions that record into the
 * fixture, so nothing really loads. A test first prepares its saves or fader, then calls Build,
 * whose final step starts the controller, and then calls the menu's methods as the buttons would.
 * Panel changes and fades take time, so results are read after the clock has advanced.
 */
#include "engine/core/Time.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/menus/CustomDropdown.h"
#include "frontend/menus/FishChooseScript.h"
#include "frontend/menus/MainMenuController.h"
#include "frontend/menus/MenuServices.h"
#include "persistence/save/SaveStamp.h"
#include "persistence/save/SavesData.h"
#include "tests/frontend/menus/MenuFixture.h"
#include "tests/frontend/menus/PauseMenuScene.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace
{

// The menu scene: the controller with its sounds, the main screen with Continue and two buttons
// below it, three panels (each an image of alpha 0.9 and a label), the darkening, three load
// pages and a settings dropdown. The slot index, slot loads, scene loads and quitting go to the
// test.
class MainMenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        saves = SavesData::NewEmpty();
        // The function returns the fixture's saves when it is called, so slots that a test fills
        // before Build are the ones the menu sees.
        MenuServices::SlotIndex() = [this] { return saves; };
        MenuServices::LoadGame() = [this](int slot) { loadedSlots.push_back(slot); };
        MenuServices::LoadScene() = [this](const std::string& scene, bool fromBundle)
        { loadedScenes.emplace_back(scene, fromBundle); };
        MenuServices::Quit() = [this] { ++quits; };
    }
    void TearDown() override
    {
        // The replaced functions hold a pointer to this fixture and would outlive it, so they are
        // reset before it goes away.
        MenuServices::Reset();
        MenuFixture::TearDown();
    }
    // Turns a UTC date into the form stored as a slot's ID, which is what the menu compares to
    // find the newest save.
    static int64_t Stamp(int year, int month, int day, int hour)
    {
        return SaveStamp::FromUtcTicks(SaveStamp::TicksOf({year, month, day, hour, 0, 0, 0}));
    }
    GameObject* Panel(const std::string& name)
    {
        GameObject* p = PauseMenuScene::Child(name, canvas, false);
        PauseMenuScene::ImageOn(PauseMenuScene::Child("Frame", p), 0.9f);
        PauseMenuScene::TextOn(PauseMenuScene::Child("Title", p), name);
        return p;
    }
    // Kept apart from SetUp because the controller reads the saves when it starts, so a test has
    // to fill them before this runs.
    void Build()
    {
        GameObject* o = GameObject::Create("Menu");
        menu = o->AddComponent<MainMenuController>();
        menu->SoundHelper = sounds = Sounds("MenuSounds", {"start_game", "back"});
        main = PauseMenuScene::Child("Main", canvas);
        continueButton = PauseMenuScene::Child("Continue", main);
        below = {PauseMenuScene::Child("NewGame", main)->GetComponent<engine::RectTransform>(),
                 PauseMenuScene::Child("Quit", main)->GetComponent<engine::RectTransform>()};
        // The two buttons start 100 apart, so a test can see that both move by the same distance.
        below[0]->SetAnchoredPosition({0, -100});
        below[1]->SetAnchoredPosition({0, -200});
        menu->MainScreen = main;
        menu->ContinueButton = continueButton;
        menu->ButtonsToUpTransforms =
            engine::Array<engine::Handle<engine::RectTransform>>::Of({below[0], below[1]});
        menu->SettingsScreen = settings = Panel("Settings");
        menu->CreditsScreen = credits = Panel("Credits");
        menu->LoadGameScreen = load = Panel("Load");
        GameObject* darken = PauseMenuScene::Child("Darken", canvas, false);
        menu->BackFadeImage = darkenImage = PauseMenuScene::ImageOn(darken, 0.0f);
        menu->LoadPages = PauseMenuScene::Pages(load);
        dropdown = PauseMenuScene::Child("Language", settings)->AddComponent<CustomDropdown>();
        menu->SettingsDropdowns = engine::Array<engine::Handle<CustomDropdown>>::Of({dropdown});
        E().Step();
    }
    // Reads the frame's alpha because a fade changes the images inside a panel, and the resting
    // value there is 0.9 instead of 1.
    float FrameAlpha(GameObject* panel) const
    {
        return panel->GetTransform()
            ->Find("Frame")
            ->GetGameObject()
            ->GetComponent<engine::Image>()
            ->color()
            .a;
    }
    // Counts the exact log line, since the log is where an achievement request can be observed
    // here.
    int CreditsAchievements()
    {
        int n = 0;
        for (const std::string& line : Logs().Texts())
            n += line == "Unlocking Achievement CREDITS_ENTERED" ? 1 : 0;
        return n;
    }

    std::shared_ptr<SavesData> saves;
    std::vector<int> loadedSlots;
    std::vector<std::pair<std::string, bool>> loadedScenes;
    int quits = 0;
    MainMenuController* menu = nullptr;
    SoundHelperObject* sounds = nullptr;
    GameObject* main = nullptr;
    GameObject* continueButton = nullptr;
    std::vector<engine::RectTransform*> below;
    GameObject* settings = nullptr;
    GameObject* credits = nullptr;
    GameObject* load = nullptr;
    engine::Image* darkenImage = nullptr;
    CustomDropdown* dropdown = nullptr;
};

// Both buttons rise by 98 to fill the gap: -100 becomes -2 and -200 becomes -102.
TEST_F(MainMenuTest, WithoutASaveContinueIsHiddenAndTheButtonsBelowMoveUp)
{
    Build();
    EXPECT_FALSE(continueButton->ActiveSelf());
    EXPECT_FLOAT_EQ(below[0]->anchoredPosition().y, -2.0f);
    EXPECT_FLOAT_EQ(below[1]->anchoredPosition().y, -102.0f);
}

TEST_F(MainMenuTest, OnlyTheAutosaveCountsAsASaveAndContinueLoadsIt)
{
    // Just slot 0 is filled, so Continue must accept the autosave on its own and leave the buttons
    // where they are.
    saves->Slot(0)->ID = Stamp(2024, 5, 1, 10);
    Build();
    EXPECT_TRUE(continueButton->ActiveSelf());
    EXPECT_FLOAT_EQ(below[0]->anchoredPosition().y, -100.0f);
    menu->OnContinueButton();
    EXPECT_EQ(loadedSlots, (std::vector<int>{0}));
    EXPECT_EQ(sounds->Requested(), (std::vector<std::string>{"start_game"}));
}

// Slots 3 and 7 carry the same newest time and slot 5 is a day older. Slot 3 wins because an equal
// time does not replace one already found.
TEST_F(MainMenuTest, ContinueLoadsTheNewestSaveAndATieGoesToTheLowerSlot)
{
    saves->Slot(0)->ID = Stamp(2024, 5, 1, 10);
    saves->Slot(3)->ID = Stamp(2024, 6, 2, 12);
    saves->Slot(5)->ID = Stamp(2024, 6, 1, 12);
    saves->Slot(7)->ID = Stamp(2024, 6, 2, 12);
    Build();
    menu->OnContinueButton();
    EXPECT_EQ(loadedSlots, (std::vector<int>{3}));
    EXPECT_TRUE(Logs().Contains(" check 3 / " + std::to_string(saves->Slot(3)->ID)));
    // An empty slot is logged with an ID of 0, which shows that the search goes on past the filled
    // slots at least as far as slot 17.
    EXPECT_TRUE(Logs().Contains(" check 17 / 0"));
}

TEST_F(MainMenuTest, NewGameFadesToBlackAndStaysThereWhileTheOpeningCutsceneLoads)
{
    GameObject* faderObject = PauseMenuScene::Child("Fader", canvas);
    auto* faderImage = PauseMenuScene::ImageOn(faderObject, 1.0f);
    auto* fader = faderObject->AddComponent<FadeInOut>();
    fader->FadeImage = faderImage;
    // Keeps the fader from running its own fade at the start, so that the fade seen here is the
    // one New Game asks for.
    fader->NeedFadeOnStart = false;
    Build();
    menu->OnNewGameButton();
    EXPECT_TRUE(fader->DontContinue);
    // The scene must wait for the fade. Loading at once would cut to the cutscene before the
    // screen is black.
    EXPECT_TRUE(loadedScenes.empty());
    E().AdvanceTime(2.0);
    EXPECT_EQ(loadedScenes, (std::vector<std::pair<std::string, bool>>{{"CutsceneGameStart", false}}));
    // DontContinue holds the screen black after the load call, and the empty delegate shows that
    // the load cannot be triggered again by a later fade.
    EXPECT_FLOAT_EQ(fader->CurrentAlpha(), 1.0f);
    EXPECT_TRUE(fader->FadedInDelegate.Empty());
}

TEST_F(MainMenuTest, PanelsCrossFadeOverTheMainScreenAndTheDarkening)
{
    Build();
    menu->OpenCredits();
    EXPECT_TRUE(menu->Fading);
    EXPECT_TRUE(darkenImage->GetGameObject()->ActiveSelf());
    menu->OpenSettings();       // during a change: nothing
    menu->ScrollLoadPage(true); // but the load pages still turn
    EXPECT_EQ(menu->CurrentLoadPage(), 1);
    E().AdvanceTime(0.5);
    EXPECT_FALSE(menu->Fading);
    EXPECT_TRUE(credits->ActiveSelf());
    // A panel fades in to the alpha its image was built with, not to full opacity.
    EXPECT_FLOAT_EQ(FrameAlpha(credits), 0.9f);
    EXPECT_EQ(darkenImage->color(), (engine::Color{0, 0, 0, 0.75f}));

    menu->OpenSettings();
    // Partway through the change the old panel is already fading, while the main screen beneath
    // stays active throughout.
    E().AdvanceTime(0.1);
    EXPECT_LT(FrameAlpha(credits), 0.9f);
    EXPECT_TRUE(main->ActiveSelf());
    E().AdvanceTime(0.5);
    EXPECT_FALSE(credits->ActiveSelf());
    EXPECT_TRUE(settings->ActiveSelf());
    EXPECT_TRUE(main->ActiveSelf());

    // Closing the settings must also close an open dropdown, and at once, since no time passes
    // before the check.
    dropdown->OpenInstantly();
    menu->CloseSettings();
    EXPECT_FALSE(dropdown->Opened());
    E().AdvanceTime(0.5);
    EXPECT_FALSE(settings->ActiveSelf());
    EXPECT_TRUE(main->ActiveSelf());
    EXPECT_FALSE(menu->Fading);
    EXPECT_TRUE(darkenImage->GetGameObject()->ActiveSelf()); // the darkening stays
    // One close gives one sound. Opening panels requests none, and neither does the call ignored
    // during the change.
    EXPECT_EQ(sounds->Requested(), (std::vector<std::string>{"back"}));
}

// Each of the two visits calls OpenCredits three times, but just the call that starts the change
// may log a request, which makes two in all.
TEST_F(MainMenuTest, EveryVisitToTheCreditsAsksForItsAchievement)
{
    Build();
    for (int i = 0; i < 2; ++i)
    {
        menu->OpenCredits();
        menu->OpenCredits(); // during the change, or once shown: no second request
        E().AdvanceTime(0.5);
        menu->OpenCredits();
        menu->CloseCredits();
        E().AdvanceTime(0.5);
    }
    EXPECT_EQ(CreditsAchievements(), 2);
}

TEST_F(MainMenuTest, LoadPagesStopAtEitherEndAndKeepTheirPlace)
{
    Build();
    menu->ScrollLoadPage(false);
    EXPECT_EQ(menu->CurrentLoadPage(), 0);
    // Three turns from page 0 try to pass the last of three pages and must stop at index 2.
    for (int i = 0; i < 3; ++i)
        menu->ScrollLoadPage(true);
    EXPECT_EQ(menu->CurrentLoadPage(), 2);
    EXPECT_FALSE(menu->LoadPages[0]->ActiveSelf());
    EXPECT_TRUE(menu->LoadPages[2]->ActiveSelf());
    // Opening and closing the load screen must not return it to the first page.
    menu->OpenLoadGameScreen();
    E().AdvanceTime(0.5);
    menu->CloseLoadGameScreen();
    E().AdvanceTime(0.5);
    EXPECT_EQ(menu->CurrentLoadPage(), 2);
}

TEST_F(MainMenuTest, TheBackKeyQuitsFromAnyScreen)
{
    Build();
    menu->OpenSettings();
    // The key is pressed while the settings are still fading in, so neither an open panel nor a
    // running change may hold back the quit.
    In().TapKey(engine::KeyCode::Escape);
    E().Step(2);
    EXPECT_EQ(quits, 1);
}

TEST_F(MainMenuTest, ASecondControllerRemovesItsOwnObject)
{
    Build();
    GameObject* other = GameObject::Create("Menu2");
    other->AddComponent<MainMenuController>();
    // The duplicate is gone after one step, and the instance must still be the first controller,
    // or the menu would lose its state.
    E().Step();
    EXPECT_EQ(MainMenuController::Instance(), menu);
    EXPECT_EQ(GameObject::Find("Menu2"), nullptr);
}

TEST_F(MainMenuTest, ShortcutsLoadALocationAfterAFadeAndTheFinalMovieAtOnce)
{
    Build();
    menu->LoadFastLoc(true);
    // The location name is made by joining the prefix and the argument, so "3" loads Location_3.
    menu->LoadLocationButton("3"); // no fader in the scene: at once, with one line
    EXPECT_EQ(loadedScenes,
              (std::vector<std::pair<std::string, bool>>{{"LastMovie", true}, {"Location_3", true}}));

    GameObject* map = PauseMenuScene::Child("Fish", canvas);
    // The image has to accept the pointer. Otherwise the click would never reach the fish and the
    // check below would prove nothing.
    PauseMenuScene::ImageOn(map, 1.0f)->raycastTarget = true;
    auto* fish = map->AddComponent<FishChooseScript>();
    fish->ConnectedSceneLink = "Location_4";
    E().Step();
    ClickAt({0, 0}); // not active: nothing
    EXPECT_EQ(E().Scenes().SceneCount(), 1u);
}

} // namespace
