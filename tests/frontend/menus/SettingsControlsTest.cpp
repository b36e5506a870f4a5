/*
 * Exercises the settings widgets with scripted pointer and wheel input: the volume slider, the
 * toggle, the dropdown with its scrolling list, and the component that hides unused settings. The
 * volume slider writes to the shared pause manager and tells its listeners, so the tests compare
 * the widget, the manager and the recorded events. In the dropdown, wheel and drag move the scroll
 * bar, and the list takes its position from that bar. Widgets are wired completely before the
 * frame that starts them, and layout changes need a further frame before a click can hit them.
 */
#include "engine/core/Time.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "frontend/menus/CustomDropdown.h"
#include "frontend/menus/CustomDropdownOption.h"
#include "frontend/menus/CustomSlider.h"
#include "frontend/menus/CustomToggle.h"
#include "frontend/menus/GamePauseUIManager.h"
#include "frontend/menus/MainMenuController.h"
#include "frontend/menus/SettingsHider.h"
#include "frontend/menus/SliderLayoutControl.h"
#include "tests/frontend/menus/MenuFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector2;

namespace
{

// A volume slider of ten points whose end markers sit at x 200 and 600; its own rectangle spans
// x 100 to 700, so the pointer can press beyond either end.
class VolumeSliderTest : public MenuFixture
{
protected:
    // Callers step one frame afterwards so that the slider can start; a stored volume has to be
    // set before that.
    CustomSlider* MakeSlider()
    {
        GameObject* o = Element("Volume", nullptr, {0, 0}, {600, 40});
        auto* s = o->AddComponent<CustomSlider>();
        s->Min = Element("Min", o, {-200, 0}, {1, 1}, false)->GetTransform();
        s->Max = Element("Max", o, {200, 0}, {1, 1}, false)->GetTransform();
        s->Points = engine::Array<engine::Handle<engine::Image>>::New(10);
        for (int i = 0; i < 10; ++i)
        {
            // Ten points 40 apart, from -180 to -180 + 40 * 9 = 180, each in the middle of its
            // tenth of the track between the markers at -200 and 200.
            auto* point = Element("Point" + std::to_string(i), o, {-180.0f + 40.0f * i, 0}, {10, 10})
                              ->GetComponent<engine::Image>();
            // The points lie on top of the slider and would otherwise catch presses meant for it.
            point->raycastTarget = false;
            s->Points[static_cast<size_t>(i)] = point;
        }
        s->SetColor = {1, 0.5f, 0, 1};
        // Records each reported value in order; the tests use the last one and the count.
        s->SlidedEvent.AddListener([this](float v) { slid.push_back(v); });
        return s;
    }
    int Lit(const CustomSlider* s) const
    {
        int lit = 0;
        // A point counts as lit when its colour equals SetColor exactly, so other points must
        // differ from that colour.
        for (const auto& p : s->Points)
            lit += p->color() == s->SetColor ? 1 : 0;
        return lit;
    }
    std::vector<float> slid;
};

TEST_F(VolumeSliderTest, ThePointerPicksOneOfElevenZonesAndSetsTheGlobalVolume)
{
    CustomSlider* slider = MakeSlider();
    E().Step();
    struct Case
    {
        float x; // pixels from the screen's centre
        float volume;
        int lit;
    };
    // The expected values fit eleven equal zones over the 400 pixels between the markers. At x -40
    // the pointer is 160 / 400 = 0.4 along, 0.4 * 11 = 4.4 falls in zone 4, and 4 of 10 points
    // give volume 0.4. The right end would reach 11 and is held at 10.
    const Case cases[] = {
        {-200, 0.0f, 0}, // the left end: silence
        {-290, 0.0f, 0}, // beyond it
        {0, 0.5f, 5},    // half way: zone 5 of 11
        {-40, 0.4f, 4},  // zone 4
        {200, 1.0f, 10}, // the right end
        {290, 1.0f, 10}, // beyond it, never more than all points
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        // Pointer positions count from the screen's corner, so the centre is at 400, 300.
        In().MovePointer({400 + c.x, 300});
        In().PressPointer();
        E().Step();
        // Releasing between cases makes each one a fresh press rather than a drag from the
        // previous position.
        In().ReleasePointer();
        E().Step();
        EXPECT_FLOAT_EQ(slider->Value, c.volume);
        EXPECT_EQ(Lit(slider), c.lit);
        EXPECT_FLOAT_EQ(manager->SoundVolume(), c.volume);
        EXPECT_FLOAT_EQ(slid.back(), c.volume);
    }
}

TEST_F(VolumeSliderTest, DraggingFollowsThePointerUntilReleaseOrExit)
{
    CustomSlider* slider = MakeSlider();
    E().Step();
    In().MovePointer({400, 300});
    In().PressPointer();
    E().Step();
    // Moved while still pressed: no second press is needed to go from the centre to the right
    // marker.
    In().MovePointer({400 + 200, 300});
    E().Step();
    EXPECT_FLOAT_EQ(slider->Value, 1.0f);
    In().ReleasePointer();
    E().Step();
    // Counting events as well as reading the value also catches a slider that reports again
    // without changing.
    size_t events = slid.size();
    In().MovePointer({400 - 200, 300});
    E().Step(2);
    EXPECT_EQ(slid.size(), events); // no longer pressed: the slider stays
    EXPECT_FLOAT_EQ(slider->Value, 1.0f);
}

TEST_F(VolumeSliderTest, ItStartsShowingTheStoredVolume)
{
    // Has to come before the slider's first frame, which is when it takes over the stored volume.
    manager->SetSoundVolume(0.29f);
    CustomSlider* slider = MakeSlider();
    E().Step();
    EXPECT_FLOAT_EQ(slider->Value, 0.29f);
    // 0.29 of ten points is 2.9, which lights 2; Value itself keeps 0.29 and is not snapped to a
    // tenth.
    EXPECT_EQ(Lit(slider), 2);
    // Taking over the stored volume is not a change by the player, so listeners hear nothing.
    EXPECT_TRUE(slid.empty());
}

TEST_F(VolumeSliderTest, WithoutPointsItSetsNothing)
{
    GameObject* o = Element("Volume", nullptr, {0, 0}, {600, 40});
    // Neither points nor end markers are assigned, so a click has nothing to measure against; it
    // must leave the volume alone.
    auto* s = o->AddComponent<CustomSlider>();
    manager->SetSoundVolume(0.7f);
    E().Step();
    ClickAt({0, 0});
    ClickAt({10, 0});
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 0.7f);
    EXPECT_FLOAT_EQ(s->Value, 0.7f);
    // One warning for the whole test, although the slider is clicked twice.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1u);
}

TEST_F(VolumeSliderTest, AToggleFlipsItsLookAndAlwaysReportsTrue)
{
    GameObject* o = Element("Windowed");
    auto* toggle = o->AddComponent<CustomToggle>();
    GameObject* on = Element("On", o, {}, {10, 10}, false);
    GameObject* off = Element("Off", o, {}, {10, 10}, false);
    toggle->ActiveTrue = on;
    toggle->ActiveFalse = off;
    std::vector<bool> told;
    toggle->ToggledEvent.AddListener([&](bool v) { told.push_back(v); });
    E().Step();
    // Before the first click the toggle is off, and the first frame brings both objects in line
    // with that.
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    ClickAt({0, 0});
    EXPECT_TRUE(toggle->Active());
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    ClickAt({0, 0});
    EXPECT_FALSE(toggle->Active());
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    // The second click switched the toggle off and still reported true, so a listener that needs
    // the state has to ask Active().
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
}

// A dropdown in the middle of the screen (200 x 40) with its list: a holder 240 high centred on
// it whose layout stacks the 40-high entries down from its top (the first at y 100, the second at
// 60, ...), a scroll bar and the list scroller.
class DropdownTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        GameObject* o = Element("Language", nullptr, {0, 0}, {200, 40});
        dropdown = o->AddComponent<CustomDropdown>();
        dropdown->Back = o->GetComponent<engine::Image>();
        dropdown->CurrentOptionText = Label("Current", o, "English");
        arrow = Element("Arrow", o, {90, 0}, {10, 10}, false);
        dropdown->Arrow = arrow;
        holder = Element("List", o, {0, 0}, {200, 240}, false);
        auto* layout = holder->AddComponent<engine::VerticalLayoutGroup>();
        // Entries keep their own height of 40 instead of being stretched to fill the holder, which
        // keeps the click positions fixed.
        layout->SetChildForceExpandHeight(false);
        GameObject* bar = Element("Bar", o, {110, 0}, {10, 240});
        scrollBar = bar->AddComponent<engine::Slider>();
        dropdown->Slider = scrollBar;
        dropdown->SliderBackImage = bar->GetComponent<engine::Image>();
        list = holder->AddComponent<SliderLayoutControl>();
        // The list and the dropdown share this one bar: the dropdown moves it, the list reads it.
        list->Slider = scrollBar;
        list->VerticalLayoutGroup = holder->GetComponent<engine::VerticalLayoutGroup>();
        // With IgnoreVal these set the scroll range: entries beyond 5 add 40 each, so eight
        // entries give (8 - 5) * 40 = 120.
        list->ChildOffset = 40;
        list->IgnoreVal = 5;
        dropdown->SliderLayoutControl = list;
        dropdown->OptionsHolder = holder->GetComponent<engine::RectTransform>();
        dropdown->CustomDropdownOptionPrefab = "Menus/DropdownOption";
        dropdown->OnValueChanged.AddListener([this] { ++changes; });
        // Runs once everything is wired, so the dropdown starts with all its parts in place.
        E().Step();
    }
    CustomDropdownOption* Entry(const std::string& key)
    {
        dropdown->AddOption(key);
        // Read only after AddOption, because Options holds no value while the dropdown has no
        // entries. For a key already present this gives the entry registered first.
        return dropdown->Options->At(key).Get();
    }

    CustomDropdown* dropdown = nullptr;
    GameObject* arrow = nullptr;
    GameObject* holder = nullptr;
    engine::Slider* scrollBar = nullptr;
    SliderLayoutControl* list = nullptr;
    int changes = 0;
};

TEST_F(DropdownTest, AClickOpensTheListAndAnotherClosesIt)
{
    ClickAt({0, 0});
    EXPECT_TRUE(dropdown->Opened());
    EXPECT_TRUE(scrollBar->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(scrollBar->GetComponent<engine::Image>()->color().a, 1.0f);
    // Half a turn may be reported as 180 or -180, hence the absolute value.
    EXPECT_NEAR(std::abs(arrow->GetTransform()->localEulerAngles().z), 180.0f, 1e-3f);
    ClickAt({0, 0});
    EXPECT_FALSE(dropdown->Opened());
    EXPECT_FALSE(scrollBar->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(scrollBar->GetComponent<engine::Image>()->color().a, 0.0f);
    EXPECT_NEAR(arrow->GetTransform()->localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(DropdownTest, AnOpenListClosesHalfASecondAfterThePointerLeft)
{
    ClickAt({0, 0});
    MoveTo({0, -200});
    // Stops short of the half second. Coming back must restart the count, or the 1.0 seconds that
    // follow would close the list.
    E().AdvanceTime(0.4);
    MoveTo({0, 0}); // back in time: it stays open
    E().AdvanceTime(1.0);
    EXPECT_TRUE(dropdown->Opened());
    MoveTo({0, -200});
    // 0.45 seconds is still within the limit; the next 0.1 makes 0.55 and passes it.
    E().AdvanceTime(0.45);
    EXPECT_TRUE(dropdown->Opened());
    E().AdvanceTime(0.1);
    EXPECT_FALSE(dropdown->Opened());
    // The timer counts unscaled time: a paused game closes it too.
    ClickAt({0, 0});
    MoveTo({0, -200});
    engine::Time::SetTimeScale(0.0f);
    E().Step(40);
    EXPECT_FALSE(dropdown->Opened());
}

TEST_F(DropdownTest, ChoosingAnEntryShowsItRaisesTheChangeOnceAndCloses)
{
    Entry("English");
    CustomDropdownOption* german = Entry("Deutsch");
    // The layout needs this frame to place the entries. The holder's top is at 120, so the 40-high
    // entries are centred at 100 and 60.
    E().Step();
    ClickAt({0, 0});
    ClickAt({0, 60}); // the second entry
    // Exactly one change: choosing the entry and closing the list must not each raise it.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "Deutsch");
    EXPECT_EQ(dropdown->CurrentlySelectedOption.Get(), german);
    EXPECT_FALSE(dropdown->Opened());
    EXPECT_EQ(german->ConnectedToDropdown.Get(), dropdown);
}

TEST_F(DropdownTest, AMenuChangingScreensStopsOrClosesIt)
{
    auto* mainMenu = GameObject::Create("MainMenu")->AddComponent<MainMenuController>();
    E().Step();
    // Fading is set by hand to stand for a screen change in progress; the closed dropdown must not
    // open then.
    mainMenu->Fading = true;
    ClickAt({0, 0});
    EXPECT_FALSE(dropdown->Opened());
    mainMenu->Fading = false;
    ClickAt({0, 0});
    // The same click works once Fading is cleared, so the refusal above came from the flag.
    ASSERT_TRUE(dropdown->Opened());

    auto* pause = GameObject::Create("Pause")->AddComponent<GamePauseUIManager>();
    pause->Fading = true;
    // Starts from a closed list, so the next click shows that it cannot open; the click after
    // OpenInstantly() shows that it can still close.
    dropdown->CloseInstantly();
    ClickAt({0, 0}); // a click while the pause menu fades only closes
    EXPECT_FALSE(dropdown->Opened());
    dropdown->OpenInstantly();
    ClickAt({0, 0});
    EXPECT_FALSE(dropdown->Opened());
}

TEST_F(DropdownTest, DisablingClosesIt)
{
    dropdown->OpenInstantly();
    dropdown->GetGameObject()->SetActive(false);
    EXPECT_FALSE(dropdown->Opened());
}

TEST_F(DropdownTest, EntriesAreUniqueAndClearingRemovesThemAll)
{
    dropdown->ClearOptions(); // nothing registered: the text stays
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "English");
    Entry("1920 x 1080");
    Entry("1280 x 720");
    // The duplicate is refused with one error, and the count stays at 2.
    dropdown->AddOption("1280 x 720");
    EXPECT_EQ(dropdown->Options->Count(), 2u);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 1u);
    E().Step();
    EXPECT_EQ(holder->GetTransform()->childCount(), 2u);
    EXPECT_EQ(dropdown->Options->At("1920 x 1080")->LabelText->text(), "1920 x 1080");
    dropdown->ClearOptions();
    // The child count is read a frame after clearing, when the removed entries have left the
    // holder.
    E().Step();
    EXPECT_FALSE(dropdown->Options.has_value());
    EXPECT_EQ(holder->GetTransform()->childCount(), 0u);
    // Clearing real entries also empties the text, unlike the call at the start that found nothing
    // to clear.
    EXPECT_EQ(dropdown->CurrentOptionText->text(), "");
}

TEST_F(DropdownTest, TheListFollowsItsScrollBarOnlyWhenItHoldsMoreThanFit)
{
    struct Case
    {
        int entries;
        float bar;
        float y;
    };
    // The offset is (entries - 5) * 40 * bar: eight entries at 0.5 give 3 * 40 * 0.5 = 60. Four
    // entries are below the limit of 5, so even a full bar leaves the list at 0.
    const Case cases[] = {{8, 0.0f, 0}, {8, 0.5f, 60}, {8, 1.0f, 120}, {4, 1.0f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, bar " << c.bar);
        dropdown->ClearOptions();
        // Lets the old entries go before new ones are added, so that each case scrolls exactly its
        // own number.
        E().Step();
        for (int i = 0; i < c.entries; ++i)
            dropdown->AddOption("Entry " + std::to_string(i));
        scrollBar->SetValue(c.bar);
        E().Step();
        EXPECT_FLOAT_EQ(holder->GetComponent<engine::RectTransform>()->anchoredPosition().y, c.y);
    }
}

TEST_F(DropdownTest, WheelAndDragScrollTheOpenListByBoundedSteps)
{
    for (int i = 0; i < 8; ++i)
        dropdown->AddOption("Entry " + std::to_string(i));
    dropdown->OpenInstantly();
    In().Scroll(-5.0f); // far down: one step of 0.1
    E().Step();
    EXPECT_NEAR(scrollBar->value(), 0.1f, 1e-5f);
    // A drag of 30 adds 0.02, while the tiny one below still takes off 0.01, so the step does not
    // grow in proportion to the distance.
    dropdown->HandleContentDrag({0, 30});
    EXPECT_NEAR(scrollBar->value(), 0.12f, 1e-5f);
    dropdown->HandleContentDrag({0, -0.01f});
    EXPECT_NEAR(scrollBar->value(), 0.11f, 1e-5f);
    dropdown->CloseInstantly();
    In().Scroll(-5.0f); // a hidden bar ignores the wheel
    E().Step();
    EXPECT_NEAR(scrollBar->value(), 0.11f, 1e-5f);
}

TEST_F(DropdownTest, TheHiderHidesUnusedSettingsAndCentresTheRest)
{
    GameObject* resolution = Element("Resolution", nullptr, {-150, 0});
    GameObject* rest = Element("Rest", nullptr, {120, 80});
    auto* hider = GameObject::Create("Hider")->AddComponent<SettingsHider>();
    hider->ToDisable = engine::Array<engine::Handle<GameObject>>::Of({resolution});
    hider->ToCentralize = rest->GetComponent<engine::RectTransform>();
    // The hider has both references before this frame, in which it does its work.
    E().Step();
    EXPECT_FALSE(resolution->ActiveSelf());
    // Only x is centred, from 120 to 0; the height of 80 stays.
    EXPECT_EQ(rest->GetComponent<engine::RectTransform>()->anchoredPosition(), (Vector2{0, 80}));
}

} // namespace
