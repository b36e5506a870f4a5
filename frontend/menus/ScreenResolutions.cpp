/*
 * Keeps the dropdown, the resolution list and the real screen in step by comparing resolution
 * texts rather than option indices. OnEnable empties the dropdown, then Fill adds the options and
 * points curres at the screen's entry. A new choice goes straight to SetValue when there is no
 * pause manager; otherwise it subscribes to the manager's answer, and Confirmed applies or
 * reverts. The methods share curres: SetValue moves it, and a refusal relies on it still naming
 * the earlier entry.
 */
#include "frontend/menus/ScreenResolutions.h"

#include "engine/camera/CameraSystem.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Text.h"
#include "frontend/menus/CustomDropdown.h"
#include "frontend/menus/CustomToggle.h"
#include "frontend/menus/GamePauseUIManager.h"

ENGINE_DEFINE_CLASS(ScreenResolutions, "ScreenResolutions")
{
    builder.Field("Dropdown", &ScreenResolutions::Dropdown);
    builder.Field("WindowedModeToggle", &ScreenResolutions::WindowedModeToggle);
    builder.Field("resolutions", &ScreenResolutions::resolutions);
    builder.Field("curres", &ScreenResolutions::curres);
    builder.Field("SettingsPage", &ScreenResolutions::SettingsPage);
    builder.Method("OnDropdownValueChange", &ScreenResolutions::OnDropdownValueChange);
    builder.Method("SetValue", &ScreenResolutions::SetValue);
    builder.Method("Confirmed", &ScreenResolutions::Confirmed);
}

namespace
{
constexpr int kResolutionQuestion = 0;
}

void ScreenResolutions::OnEnable()
{
    if (CustomDropdown* dropdown = Dropdown.Get())
        dropdown->ClearOptions();
    if (CustomToggle* windowed = WindowedModeToggle.Get())
        windowed->SetActive(!engine::Screen::fullScreen());
    Fill();
}

void ScreenResolutions::Fill()
{
    CustomDropdown* dropdown = Dropdown.Get();
    if (!dropdown || resolutions.Empty())
        return;
    std::string screen = ScreenResolution::Text(engine::Screen::width(), engine::Screen::height());
    for (size_t i = 0; i < resolutions.Count(); ++i)
    {
        std::string text = resolutions[i].Text();
        // Entries with equal text share one option, so two items of 1920 x 1080 give a single
        // line.
        if (!dropdown->Options || !dropdown->Options->ContainsKey(text))
            dropdown->AddOption(text);
        // There is no break, so the last duplicate wins, as in SetValue; without a match curres
        // keeps its former value.
        if (text == screen)
            curres = static_cast<int>(i);
    }
    // The label shows the screen's real size even when the list has no such entry.
    if (engine::Text* current = dropdown->CurrentOptionText.Get())
        current->SetText(screen);
}

void ScreenResolutions::OnDropdownValueChange()
{
    GamePauseUIManager* pause = GamePauseUIManager::Instance();
    if (!pause)
    {
        SetValue();
        return;
    }
    // The callback holds a handle instead of a raw pointer, so an answer arriving after this
    // component is gone does nothing. Tokens are kept in the order asked, because Confirmed
    // removes the oldest.
    _questions.push_back(pause->OnConfirmed.Add(
        [self = engine::Handle<ScreenResolutions>(this)](bool ok)
        {
            if (ScreenResolutions* r = self.Get())
                r->Confirmed(ok);
        }));
    pause->SetConfirm("Confirm screen resolution change and apply settings?", kResolutionQuestion);
}

void ScreenResolutions::SetValue()
{
    CustomDropdown* dropdown = Dropdown.Get();
    engine::Text* current = dropdown ? dropdown->CurrentOptionText.Get() : nullptr;
    if (current)
        for (size_t i = 0; i < resolutions.Count(); ++i)
            if (resolutions[i].Text() == current->text())
                curres = static_cast<int>(i);
    // This covers an empty list as well as a curres from scene data that lies outside it.
    if (!InRange(curres))
        return;
    CustomToggle* windowed = WindowedModeToggle.Get();
    const ScreenResolution& r = resolutions[static_cast<size_t>(curres)];
    engine::Screen::SetResolution(r.width, r.height, !(windowed && windowed->Active()));
}

void ScreenResolutions::Confirmed(bool ok)
{
    if (ok)
        SetValue();
    // After a yes, SetValue has already moved curres, so the label gets the chosen text; after a
    // no, it gets the earlier one back.
    CustomDropdown* dropdown = Dropdown.Get();
    if (engine::Text* current = dropdown ? dropdown->CurrentOptionText.Get() : nullptr;
        current && InRange(curres))
        current->SetText(resolutions[static_cast<size_t>(curres)].Text());
    GamePauseUIManager* pause = GamePauseUIManager::Instance();
    if (pause && !pause->OnConfirmed.Empty() && !_questions.empty())
    {
        pause->OnConfirmed.Remove(_questions.front());
        _questions.erase(_questions.begin());
    }
}
