/*
 * Loads a small menu from scene data, moves a scripted pointer over it and checks what the button,
 * slider, dropdown and canvas group do. Input takes effect when the engine steps, after which the
 * controls call methods on a probe object that records each call. Setters on the controls act at
 * once, so their results are checked without a step. The toggle tests at the end build their
 * objects in code instead and record changes through listeners.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// What scene data binds the controls to.
class ControlProbe : public Behaviour
{
    ENGINE_CLASS(ControlProbe, Behaviour)

public:
    int clicks = 0;
    std::vector<float> volumes;
    std::vector<int32_t> choices;
    void OnClick() { ++clicks; }
    void OnSoundSet(float v) { volumes.push_back(v); }
    void OnChoice(int32_t i) { choices.push_back(i); }
};
// Scene data finds the class and its methods by these strings, so they must match the "type" and
// "method" entries in the scene below.
ENGINE_DEFINE_CLASS(ControlProbe, "Tests.ControlProbe")
{
    builder.Method("OnClick", &ControlProbe::OnClick);
    builder.Method("OnSoundSet", &ControlProbe::OnSoundSet);
    builder.Method("OnChoice", &ControlProbe::OnChoice);
}

// An 800 x 600 overlay canvas: element positions are screen pixels, (400, 300) the centre.
const char* kScene = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "Engine.EventSystem"}]},
  {"id": "probe", "name": "Probe", "components": [{"type": "Tests.ControlProbe"}]},
  {"name": "Canvas", "components": [{"type": "Engine.Canvas"}, {"type": "Engine.GraphicRaycaster"}], "children": [
    {"name": "Back", "components": [
      {"type": "Engine.RectTransform", "fields": {"sizeDelta": [800, 600]}},
      {"type": "Engine.Image"}, {"type": "Engine.Button", "fields": {"onClick": [{"target": {"ref": "probe"}, "method": "OnClick"}]}}]},
    {"name": "Panel", "components": [
      {"type": "Engine.RectTransform", "fields": {"sizeDelta": [800, 600]}}, {"type": "Engine.CanvasGroup"}], "children": [
      {"name": "Play", "components": [
        {"type": "Engine.RectTransform", "fields": {"sizeDelta": [200, 100], "anchoredPosition": [0, 200]}},
        {"type": "Engine.Image", "fields": {"color": [1, 1, 1, 0.5]}},
        {"type": "Engine.Button", "fields": {
          "colors": {"normalColor": [1, 1, 1, 1], "highlightedColor": [1, 1, 0, 1], "pressedColor": [0.5, 0.5, 0.5, 1],
                     "disabledColor": [1, 1, 1, 0.25]},
          "onClick": [{"target": {"ref": "probe"}, "method": "OnClick"}]}}]},
      {"name": "Volume", "components": [
        {"type": "Engine.RectTransform", "fields": {"sizeDelta": [400, 40], "anchoredPosition": [0, 0]}},
        {"type": "Engine.Image"},
        {"type": "Engine.Slider", "fields": {"handleRect": {"ref": "Canvas/Panel/Volume/Area/Handle", "component": "Engine.RectTransform"},
          "onValueChanged": [{"target": {"ref": "probe"}, "method": "OnSoundSet"}]}}], "children": [
        {"name": "Area", "components": [{"type": "Engine.RectTransform", "fields": {"sizeDelta": [400, 40]}}], "children": [
          {"name": "Handle", "components": [{"type": "Engine.RectTransform", "fields": {"sizeDelta": [20, 40]}}]}]}]},
      {"name": "Language", "components": [
        {"type": "Engine.RectTransform", "fields": {"sizeDelta": [200, 40], "anchoredPosition": [0, -200]}},
        {"type": "Engine.Image"},
        {"type": "Engine.Dropdown", "fields": {"options": [{"text": "English"}, {"text": "Deutsch"}, {"text": "Русский"}],
          "captionText": {"ref": "Canvas/Panel/Language/Caption"}, "listObject": {"ref": "Canvas/Panel/Language/List"},
          "onValueChanged": [{"target": {"ref": "probe"}, "method": "OnChoice"}]}}], "children": [
        {"name": "Caption", "components": [{"type": "Engine.Text", "fields": {"font": "DejaVuSans", "raycastTarget": false}}]},
        {"name": "List", "active": false}]}]}]}
]})";

class ControlsTest : public testing_support::EngineTest
{
protected:
    // The content files must exist before UseContent and the load that reads them, and the
    // resolution is set first so that the canvas is laid out at 800 x 600. The probe is made by
    // the scene, so it can be looked up only after loading.
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string dir = testing_support::TempDir("content");
        testing_support::WriteFile(dir + "/scenes/Menu.json", kScene);
        testing_support::WriteFile(dir + "/render/fonts.json",
                                   R"({"fonts": [{"name": "DejaVuSans", "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}]})");
        UseContent(dir);
        Screen::SetResolution(800, 600);
        E().Scenes().LoadSceneNow("Menu", LoadSceneMode::Single);
        probe = FindObjectOfType<ControlProbe>();
        E().Step();
    }
    template <class T>
    T* Get(const char* path)
    {
        GameObject* o = GameObject::Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    ScriptedInput& In() { return InputSystem::Get().Scripted(); }
    // Steps twice so that the press and the release have both been handled when the caller makes
    // its checks.
    void ClickAt(Vector2 p)
    {
        In().Click(p);
        E().Step(2);
    }
    ControlProbe* probe = nullptr;
};

TEST_F(ControlsTest, AButtonRunsItsBoundCallsAndShowsItsStateAsATint)
{
    auto* button = Get<Button>("Canvas/Panel/Play");
    auto* image = Get<Image>("Canvas/Panel/Play");
    ASSERT_TRUE(button && image && probe);
    // The scene names no target graphic, so the button has taken the image on its own object.
    EXPECT_EQ(button->targetGraphic(), image);

    // Play is 200 x 100 and sits 200 above the centre, so it covers x 300 to 500 and y 450 to 550;
    // this point is its middle.
    In().MovePointer({400, 500});
    E().Step();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(image->EffectiveColor(), (Color{1, 1, 0, 0.5f})); // the designer's alpha stays
    In().PressPointer();
    E().Step();
    // tintColor is the button's part alone, without the image's own alpha of 0.5. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(image->tintColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    In().ReleasePointer();
    E().Step();
    // The call runs on release, not on press.
    EXPECT_EQ(probe->clicks, 1);

    // Not interactable: the click reaches the button but runs nothing.
    button->SetInteractable(false);
    EXPECT_EQ(image->tintColor(), (Color{1, 1, 1, 0.25f}));
    ClickAt({400, 500});
    EXPECT_EQ(probe->clicks, 1);

    // A disabled button gets no events and loses its tint; its image still covers what is behind.
    button->SetInteractable(true);
    button->SetEnabled(false);
    EXPECT_EQ(image->tintColor(), Color::White());
    ClickAt({400, 500});
    // The back button fills the canvas and is bound to the same OnClick, so the count would have
    // risen if the click had fallen through to it.
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(Get<Button>("Canvas/Back")->currentSelectionState(), SelectionState::Normal);
    button->SetEnabled(true);
    ClickAt({400, 500});
    EXPECT_EQ(probe->clicks, 2);
}

TEST_F(ControlsTest, ACanvasGroupFadesBlocksAndDisablesWhatIsBelowIt)
{
    auto* group = Get<CanvasGroup>("Canvas/Panel");
    auto* image = Get<Image>("Canvas/Panel/Play");
    auto* button = Get<Button>("Canvas/Panel/Play");
    group->SetAlpha(0.5f);
    // The group's alpha multiplies the image's own: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.25f);

    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    ClickAt({400, 500});
    // A group that is not interactable still blocks the pointer, so neither Play nor the back
    // button behind it runs its call.
    EXPECT_EQ(probe->clicks, 0);

    // Not blocking: the pointer passes through the panel to the back button.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(false);
    ClickAt({400, 500});
    EXPECT_EQ(probe->clicks, 1);
    // Both buttons raise the same count, so the selected object is what tells that the back button
    // took the click.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), GameObject::Find("Canvas/Back"));
}

TEST_F(ControlsTest, ASliderFollowsThePointerAndReportsItsValue)
{
    auto* slider = Get<Slider>("Canvas/Panel/Volume");
    auto* handle = GameObject::Find("Canvas/Panel/Volume/Area/Handle")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    In().MovePointer({300, 300}); // a quarter along the 400-wide area that starts at x 200
    In().PressPointer();
    E().Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    In().MovePointer({550, 300});
    E().Step(2);
    // The area runs from x 200 to 600, so (550 - 200) / 400 = 0.875. The press is still held,
    // which makes this a drag.
    EXPECT_FLOAT_EQ(slider->value(), 0.875f);
    In().MovePointer({900, 300}); // past the end
    E().Step(2);
    In().ReleasePointer();
    E().Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // Some positions were held for two steps, yet each value is reported once: a notice needs a
    // change of value. The position past the end is clamped to 1.
    EXPECT_EQ(probe->volumes, (std::vector<float>{0.25f, 0.875f, 1.0f}));
    // The slider places its handle by moving the anchors to the value's share of the range.
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 1.0f);

    // Clamped to the minimum of 0, which is a change from 1 and so gives the fourth and last
    // notice counted below.
    slider->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->SetValueWithoutNotify(0.5f);
    slider->SetValue(0.5f); // no change, no notice
    EXPECT_EQ(probe->volumes.size(), 4u);
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(10.0f);
    // With whole numbers on, 6.4 is rounded to 6; the maximum had to be raised first, or the value
    // would have been clamped to 1.
    slider->SetValue(6.4f);
    EXPECT_FLOAT_EQ(slider->value(), 6.0f);
}

TEST_F(ControlsTest, ADropdownOpensOnClickAndChoosingClosesIt)
{
    auto* dropdown = Get<Dropdown>("Canvas/Panel/Language");
    auto* caption = Get<Text>("Canvas/Panel/Language/Caption");
    // The caption shows the first option before anything has been chosen.
    EXPECT_EQ(caption->text(), "English");
    // Language is 200 below the centre, so its middle is at y 100. Its list is inactive in the
    // scene until this click opens it.
    ClickAt({400, 100});
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(dropdown->listObject()->ActiveSelf());

    // Choosing sets the value, updates the caption, hides the list and reports the index once.
    dropdown->Choose(2);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "Русский");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(dropdown->listObject()->ActiveSelf());
    EXPECT_EQ(probe->choices, (std::vector<int32_t>{2}));

    dropdown->SetValue(7); // clamped to the last option: no change
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(probe->choices.size(), 1u);
    // With no options left the caption is emptied and does not keep the old choice.
    dropdown->ClearOptions();
    EXPECT_EQ(caption->text(), "");
}

// Two toggles in one group, each with a mark that shows whether it is on. The toggles are kept in
// the order they joined: Windowed at 0, FullScreen at 1.
class ToggleTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Toggles");
        group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
        for (const char* name : {"Windowed", "FullScreen"})
        {
            GameObject* o = GameObject::Create(name);
            auto* t = o->AddComponent<Toggle>();
            GameObject* mark = GameObject::Create(std::string(name) + "Mark");
            t->SetGraphic(mark->AddComponent<Image>());
            t->SetGroup(group);
            // The name is captured by value; it points to a string literal, so it stays valid
            // after the loop has ended.
            t->onValueChanged.AddListener([this, name](bool on) { changes.push_back(std::string(name) + (on ? " on" : " off")); });
            toggles.push_back(t);
        }
        // Windowed already has its listener when FullScreen joins and switches it off, so anything
        // recorded during the setup is dropped here.
        changes.clear();
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, TogglesOfAGroupExcludeEachOther)
{
    // Both were made on; the one that joined last switched the other off.
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // A toggle that is off hides its mark through the tint's alpha; the mark object itself is left
    // alone.
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->tintAlpha(), 0.0f);

    toggles[0]->SetIsOn(true);
    EXPECT_FALSE(toggles[1]->isOn());
    // The order matters to listeners: the other toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"FullScreen off", "Windowed on"}));
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->tintAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(toggles[1]->graphic()->tintAlpha(), 0.0f);

    // The last one on cannot be switched off unless the group allows it.
    toggles[0]->SetIsOn(false);
    EXPECT_TRUE(toggles[0]->isOn());
    // Once the group allows it, the same call that was refused above leaves no toggle on.
    group->SetAllowSwitchOff(true);
    toggles[0]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

} // namespace
