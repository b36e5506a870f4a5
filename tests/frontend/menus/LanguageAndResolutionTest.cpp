/*
 * Tests the two settings that are chosen from a dropdown, language and screen resolution, and the
 * way the pause menu's lists open and close. Both fixtures keep the object with the setting
 * component inactive, so that a test can prepare the language or the offered resolutions before
 * activation reads them. A choice then travels from the dropdown through OnValueChanged to the
 * component, which changes the language or the screen. In a paused game the resolution first goes
 * through the confirmation question. The last test uses the pause menu prefab instead of a
 * dropdown built by hand.
 */
#include "core/input/InputController.h"
#include "engine/interface/RectMask2D.h"
#include "engine/interface/RectTransform.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Image.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Font.h"
#include "frontend/menus/CustomDropdown.h"
#include "frontend/menus/CustomToggle.h"
#include "frontend/menus/LanguageDropdownListener.h"
#include "frontend/menus/LanguageDropdownOption.h"
#include "frontend/menus/ScreenResolutions.h"
#include "tests/frontend/menus/MenuFixture.h"
#include "tests/frontend/menus/PauseMenuScene.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace
{

// The language dropdown with a designer entry per language, each label in its own font.
class LanguageSettingTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        GameObject* o = Element("Language", nullptr, {0, 0}, {200, 40});
        dropdown = o->AddComponent<CustomDropdown>();
        dropdown->CurrentOptionText = Label("Current", o, "?");
        // An entry's language name and its label may differ, as with German and Deutsch. The
        // dropdown lists its options by label, while the stored preference uses the language name.
        english = Entry(o, "English", "en", "English", "DejaVuSans");
        german = Entry(o, "German", "de", "Deutsch", "DejaVuSerif");
        listenerObject = GameObject::Create("Listener");
        // Activation is left to the tests, because the current language must be set before the
        // listener looks for its entry.
        listenerObject->SetActive(false);
        listener = listenerObject->AddComponent<LanguageDropdownListener>();
        listener->Dropdown = dropdown;
        // The call is bound by method name, so renaming OnValueChange on the listener also means
        // changing this string.
        dropdown->OnValueChanged.AddPersistentCall(listener, "OnValueChange");
    }
    LanguageDropdownOption* Entry(GameObject* parent, const std::string& name, const std::string& code,
                                  const std::string& label, const std::string& font)
    {
        GameObject* o = Element(name, parent, {0, 100}, {200, 40});
        auto* entry = o->AddComponent<LanguageDropdownOption>();
        entry->LanguageName = name;
        entry->LanguageCode = code;
        // The entry needs the dropdown it belongs to, so the fixture has to create the dropdown
        // before it adds entries.
        entry->ConnectedToDropdown = dropdown;
        entry->LabelText = Label("Label", o, label);
        entry->LabelText->SetFont(engine::Font::Find(font));
        return entry;
    }
    engine::LocalizationManager& L() { return engine::LocalizationManager::Get(); }

    CustomDropdown* dropdown = nullptr;
    LanguageDropdownOption* english = nullptr;
    LanguageDropdownOption* german = nullptr;
    GameObject* listenerObject = nullptr;
    LanguageDropdownListener* listener = nullptr;
};

// The first step registers the entries and the second shows the current one, so the listener has
// to wait for the options instead of looking them up on activation.
TEST_F(LanguageSettingTest, ShowsTheCurrentLanguagesEntryInItsFontOnceTheEntriesRegistered)
{
    L().SetLanguageAndCode("German", "de", false);
    listenerObject->SetActive(true);
    E().Step();
    EXPECT_EQ(dropdown->Options->Keys(), (std::vector<std::string>{"English", "Deutsch"}));
    E().Step();
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "Deutsch");
    EXPECT_EQ(dropdown->CurrentOptionText->font(), german->LabelText->font());
}

TEST_F(LanguageSettingTest, ALanguageWithoutAnEntryLeavesTheTextAlone)
{
    // No entry is made for this language, so the lookup finds nothing and the placeholder text
    // must survive several steps.
    L().SetLanguageAndCode("Japanese", "ja", false);
    listenerObject->SetActive(true);
    E().Step(3);
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "?");
}

TEST_F(LanguageSettingTest, ChoosingAnEntrySwitchesAndRemembersEvenTheCurrentLanguage)
{
    L().SetLanguageAndCode("German", "de", false);
    listenerObject->SetActive(true);
    E().Step(2);
    int switches = 0;
    L().OnLocalizeEvent.Add([&] { ++switches; });
    // German is already current, yet choosing it must raise the localize event once and store the
    // preference. A shortcut for an unchanged language would break this.
    dropdown->SetCurrentOption("Deutsch", german);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(engine::Preferences::Get().GetString(engine::LocalizationManager::kLanguagePreference),
              "German");
    dropdown->SetCurrentOption("English", english);
    EXPECT_EQ(L().CurrentLanguage(), "English");
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "English");
    EXPECT_EQ(dropdown->CurrentOptionText->font(), english->LabelText->font());
}

// The resolution dropdown (entries from the template) and the windowed switch; the screen starts
// at 800 x 600, full screen.
class ResolutionSettingTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        GameObject* o = Element("Resolution", nullptr, {0, 0}, {200, 40});
        dropdown = o->AddComponent<CustomDropdown>();
        dropdown->CurrentOptionText = Label("Current", o, "");
        dropdown->OptionsHolder =
            Element("List", o, {0, 100}, {200, 200}, false)->GetComponent<engine::RectTransform>();
        dropdown->CustomDropdownOptionPrefab = "Menus/DropdownOption";
        toggle = Element("Windowed", nullptr, {0, -100})->AddComponent<CustomToggle>();
        settingsObject = GameObject::Create("ResolutionSetting");
        settingsObject->SetActive(false);
        settings = settingsObject->AddComponent<ScreenResolutions>();
        settings->Dropdown = dropdown;
        settings->WindowedModeToggle = toggle;
        // Lets a choice in the dropdown reach the settings component just as a player's choice
        // would.
        dropdown->OnValueChanged.AddPersistentCall(settings, "OnDropdownValueChange");
    }
    // The list has to be set before the object becomes active, because activation fills the
    // dropdown from it at once, with no engine step.
    void Offer(std::initializer_list<ScreenResolution> list)
    {
        settings->resolutions = engine::List<ScreenResolution>::New(list);
        settingsObject->SetActive(true);
    }
    // Passes no option object, so the component has to find the resolution from the text alone.
    void Choose(const std::string& text) { dropdown->SetCurrentOption(text, nullptr); }
    static std::tuple<int, int, bool> Screen()
    {
        return {engine::Screen::width(), engine::Screen::height(), engine::Screen::fullScreen()};
    }

    CustomDropdown* dropdown = nullptr;
    CustomToggle* toggle = nullptr;
    GameObject* settingsObject = nullptr;
    ScreenResolutions* settings = nullptr;
};

TEST_F(ResolutionSettingTest, TheMainMenuAppliesAChoiceAtOnceTheLastMatchWinning)
{
    Offer({{1920, 1080}, {1280, 720}, {1280, 720}});
    // The same size offered twice gives a single entry, since the options are keyed by their text.
    EXPECT_EQ(dropdown->Options->Keys(), (std::vector<std::string>{"1920 x 1080", "1280 x 720"}));
    // The field shows the real screen size even though 800 x 600 is not among the offered ones.
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "800 x 600");
    EXPECT_FALSE(toggle->Active());
    Choose("1280 x 720");
    // Indexes 1 and 2 both match the text, and the later one is kept.
    EXPECT_EQ(settings->curres, 2);
    EXPECT_EQ(Screen(), std::make_tuple(1280, 720, true));
    // Switching to windowed mode and choosing the same size again must apply it anew, now with
    // full screen off.
    toggle->SetActive(true);
    Choose("1280 x 720");
    EXPECT_EQ(Screen(), std::make_tuple(1280, 720, false));

    // Shown again, the switch reads the screen.
    settingsObject->SetActive(false);
    // The switch is set wrong while the setting is hidden. Showing it again must correct the
    // switch from the screen, which is still windowed.
    toggle->SetActive(false);
    settingsObject->SetActive(true);
    EXPECT_TRUE(toggle->Active());
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "1280 x 720");
}

// With an empty list no text can match. The field still takes the chosen text, but neither the
// choice nor a direct confirmation may touch the screen.
TEST_F(ResolutionSettingTest, WithNothingOfferedTheScreenNeverChanges)
{
    Offer({});
    Choose("1024 x 768");
    settings->Confirmed(true);
    EXPECT_EQ(Screen(), std::make_tuple(800, 600, true));
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "1024 x 768");
}

// Outside the main menu a choice only asks the question. Refusing keeps the screen at 800 x 600,
// and confirming applies 1280 x 720.
TEST_F(ResolutionSettingTest, InAPausedGameTheChangeWaitsForTheAnswer)
{
    GameObject::Create("Input")->AddComponent<InputController>();
    PauseMenuScene pause = PauseMenuScene::Build(canvas);
    E().Step();
    pause.menu->OpenPauseScreen();
    E().AdvanceTime(0.5);
    Offer({{1920, 1080}, {1280, 720}});

    Choose("1280 x 720");
    EXPECT_EQ(pause.question->text(), "Confirm screen resolution change and apply settigns?");
    E().AdvanceTime(0.5);
    pause.confirm->OnConfirm(false);
    EXPECT_EQ(Screen(), std::make_tuple(800, 600, true));
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "1920 x 1080"); // the resolution at curres
    // The handler must be gone after either answer, or the next question would run it a second
    // time.
    EXPECT_TRUE(pause.menu->OnConfirmed.Empty());

    E().AdvanceTime(0.5);
    Choose("1280 x 720");
    E().AdvanceTime(0.5);
    pause.confirm->OnConfirm(true);
    EXPECT_EQ(Screen(), std::make_tuple(1280, 720, true));
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "1280 x 720");
    EXPECT_TRUE(pause.menu->OnConfirmed.Empty());
}

} // namespace

namespace
{

// The settings lists as the pause menu carries them: closed, the list's background covers only the
// field and its mask hides the entries; open, it grows to show every entry.
TEST_F(MenuFixture, ThePauseMenusListsShowTheirEntriesOnlyWhileOpen)
{
    GameObject* menu = engine::SceneManager::Get().Instantiate("Frontend/PauseMenu");
    ASSERT_NE(menu, nullptr);
    // The argument includes inactive children, so lists on closed panels are found as well.
    std::vector<CustomDropdown*> dropdowns = menu->GetComponentsInChildren<CustomDropdown>(true);
    ASSERT_EQ(dropdowns.size(), 2u);
    for (CustomDropdown* dropdown : dropdowns)
    {
        SCOPED_TRACE(dropdown->GetGameObject()->Path());
        engine::Image* back = dropdown->Back.Get();
        ASSERT_NE(back, nullptr);
        auto* list = back->GetGameObject()->GetComponent<engine::RectTransform>();
        // Without the mask the entries would stay visible outside the shrunken background, so its
        // presence is checked along with the size.
        ASSERT_NE(back->GetGameObject()->GetComponent<engine::RectMask2D>(), nullptr);
        dropdown->CloseInstantly();
        EXPECT_FLOAT_EQ(list->size().y, 50.0f);
        dropdown->OpenInstantly();
        EXPECT_GT(list->size().y, 150.0f);
        // The log is not cleared between the dropdowns, so a warning from the first also fails the
        // second.
        EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0u);
    }
}

} // namespace
