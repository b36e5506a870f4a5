/*
 * Runs a dropdown list whose state is mainly the open flag, the pointer flag and the time the
 * pointer left. Clicks, the closing delay and choosing an entry all pass through ClickLogic, which
 * checks the menus and then toggles the list; OnDisable closes it directly. Entries live in one
 * map by key, filled by AddOption or RegisterOption and emptied by ClearOptions. OpenInstantly and
 * CloseInstantly keep the background, arrow and scroll bar in step with the open flag.
 */
#include "frontend/menus/CustomDropdown.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "frontend/menus/CustomDropdownOption.h"
#include "frontend/menus/GamePauseUIManager.h"
#include "frontend/menus/MainMenuController.h"
#include "frontend/menus/SliderLayoutControl.h"

#include <algorithm>

ENGINE_DEFINE_CLASS(CustomDropdown, "CustomDropdown")
{
    builder.Private("_pointerOn", &CustomDropdown::_pointerOn);
    builder.Private("_opened", &CustomDropdown::_opened);
    builder.Private("_interactable", &CustomDropdown::_interactable);
    builder.Field("OptionsHolder", &CustomDropdown::OptionsHolder);
    builder.Field("Back", &CustomDropdown::Back);
    builder.Field("BackClosed", &CustomDropdown::BackClosed);
    builder.Field("BackOpened", &CustomDropdown::BackOpened);
    builder.Field("CurrentOptionText", &CustomDropdown::CurrentOptionText);
    builder.Private("_pointerExitTime", &CustomDropdown::_pointerExitTime);
    builder.Field("OnValueChanged", &CustomDropdown::OnValueChanged);
    builder.Field("CurrentlySelectedOption", &CustomDropdown::CurrentlySelectedOption);
    builder.Field("CustomDropdownOptionPrefab", &CustomDropdown::CustomDropdownOptionPrefab);
    builder.Field("Slider", &CustomDropdown::Slider);
    builder.Field("Arrow", &CustomDropdown::Arrow);
    builder.Field("SliderLayoutControl", &CustomDropdown::SliderLayoutControl);
    builder.Field("SliderBackImage", &CustomDropdown::SliderBackImage);
    builder.Field("SliderHandleImage", &CustomDropdown::SliderHandleImage);
    builder.Method("OpenInstantly", &CustomDropdown::OpenInstantly);
    builder.Method("CloseInstantly", &CustomDropdown::CloseInstantly);
    builder.Method("ClearOptions", &CustomDropdown::ClearOptions);
}

namespace
{
// The list closes this long (unscaled seconds) after the pointer left it.
constexpr float kCloseDelay = 0.5f;
// The largest change of the scroll bar's value in one drag call, in either direction.
constexpr float kDragStep = 0.02f;

bool MainMenuChanging()
{
    // Without a main menu instance this is false, so the dropdown also works where only the pause
    // menu exists.
    MainMenuController* menu = MainMenuController::Instance();
    return menu && menu->Fading;
}

bool PauseMenuChanging()
{
    GamePauseUIManager* menu = GamePauseUIManager::Instance();
    return menu && menu->Fading;
}

void SetScrollBarAlpha(engine::Image* image, float alpha)
{
    if (image)
        image->SetColor({1.0f, 1.0f, 1.0f, alpha});
}
} // namespace

// The order of the checks matters: a changing main menu stops everything, including the closing
// delay, while a changing pause menu forces the list shut whatever its state. Only then does the
// call act as a toggle.
void CustomDropdown::ClickLogic()
{
    if (MainMenuChanging())
        return;
    if (PauseMenuChanging())
    {
        CloseInstantly();
        return;
    }
    if (!_interactable)
        return;
    if (_opened)
        CloseInstantly();
    else
        OpenInstantly();
}

void CustomDropdown::OnPointerClick(engine::PointerEventData&)
{
    ClickLogic();
}

void CustomDropdown::OpenInstantly()
{
    _opened = true;
    _interactable = true;
    if (engine::Image* back = Back.Get())
    {
        back->SetSprite(BackOpened);
        // The size follows the sprite just assigned, so this must come after SetSprite; the open
        // and closed backgrounds may differ in size.
        back->SetNativeSize();
    }
    else
        engine::Log::Warning(engine::Str("CustomDropdown on \"", Name(), "\": no background to show open"));
    if (engine::Slider* slider = Slider.Get())
        slider->GetGameObject()->SetActive(true);
    SetScrollBarAlpha(SliderBackImage.Get(), 1.0f);
    SetScrollBarAlpha(SliderHandleImage.Get(), 1.0f);
    // Half a turn flips the arrow; CloseInstantly undoes it with the identity rotation.
    if (engine::GameObject* arrow = Arrow.Get())
        arrow->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
}

void CustomDropdown::CloseInstantly()
{
    _opened = false;
    _interactable = true;
    if (engine::Image* back = Back.Get())
    {
        back->SetSprite(BackClosed);
        back->SetNativeSize();
    }
    if (engine::GameObject* arrow = Arrow.Get())
        arrow->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    SetScrollBarAlpha(SliderBackImage.Get(), 0.0f);
    SetScrollBarAlpha(SliderHandleImage.Get(), 0.0f);
    if (engine::Slider* slider = Slider.Get())
        slider->GetGameObject()->SetActive(false);
}

void CustomDropdown::OnPointerEnter(engine::PointerEventData&)
{
    if (!MainMenuChanging())
        _pointerOn = true;
}

void CustomDropdown::OnPointerExit(engine::PointerEventData&)
{
    if (MainMenuChanging())
        return;
    _pointerOn = false;
    // The closing delay in Update is counted from this moment.
    _pointerExitTime = engine::Time::unscaledTime();
}

void CustomDropdown::Update()
{
    // Unscaled time keeps the delay running while the game's time is stopped. If the pointer left
    // at 10.0, the list is still open at 10.4 and closes on the first update after 10.5. If a
    // changing main menu holds the close back, the condition stays true and is tried again on the
    // next update.
    if (_interactable && _opened && !_pointerOn &&
        engine::Time::unscaledTime() - _pointerExitTime > kCloseDelay)
        ClickLogic();
}

void CustomDropdown::OnDisable()
{
    // Closing directly skips the menu checks, so a list disabled during a screen change does not
    // come back open.
    CloseInstantly();
}

void CustomDropdown::SetCurrentOption(const std::string& key, CustomDropdownOption* option)
{
    if (engine::Text* text = CurrentOptionText.Get())
        text->SetText(key);
    // The selection is stored before the event is raised, so listeners can read the new entry from
    // CurrentlySelectedOption.
    CurrentlySelectedOption = option;
    OnValueChanged.Invoke();
    // This is a toggle: it closes an open list but would open a closed one.
    ClickLogic();
}

bool CustomDropdown::RegisterOption(const std::string& key, CustomDropdownOption* option)
{
    if (!Options)
        Options.emplace();
    // On a duplicate key the entry registered first is kept.
    if (!Options->TryAdd(key, option))
    {
        engine::Log::Error(
            engine::Str("CustomDropdown on \"", Name(), "\": an entry \"", key, "\" is already listed"));
        return false;
    }
    return true;
}

void CustomDropdown::AddOption(const std::string& key)
{
    if (!Options)
        Options.emplace();
    // The key is checked before the template is instantiated, so a refused entry leaves no stray
    // object in the list.
    if (Options->ContainsKey(key))
    {
        engine::Log::Error(
            engine::Str("CustomDropdown on \"", Name(), "\": an entry \"", key, "\" is already listed"));
        return;
    }
    engine::RectTransform* holder = OptionsHolder.Get();
    // Without an OptionsHolder the entry is placed under the dropdown itself.
    engine::GameObject* entry = engine::SceneManager::Get().Instantiate(
        CustomDropdownOptionPrefab, holder ? holder->GetTransform() : GetTransform());
    if (!entry)
        return;
    auto* option = entry->GetComponent<CustomDropdownOption>();
    if (!option)
    {
        engine::Log::Error(engine::Str("CustomDropdown on \"", Name(), "\": the entry template \"",
                                       CustomDropdownOptionPrefab, "\" has no CustomDropdownOption"));
        // The object already exists at this point, so it has to be destroyed again when it cannot
        // serve as an entry.
        engine::Engine::Destroy(entry);
        return;
    }
    option->SetOptionText(key);
    // The entry gets its text and its link back to this dropdown before it is listed under its
    // key.
    option->ConnectedToDropdown = this;
    Options->Set(key, option);
}

void CustomDropdown::ClearOptions()
{
    if (!Options)
        return;
    // Entries that registered themselves are destroyed too, not only those made by AddOption.
    // Handles whose entry is already gone are skipped.
    for (const auto& [key, option] : *Options)
        if (CustomDropdownOption* o = option.Get())
            engine::Engine::Destroy(o->GetGameObject());
    if (engine::Text* text = CurrentOptionText.Get())
        text->SetText("");
    // Dropping the map frees the keys, so the same entries can be added again; the next AddOption
    // or RegisterOption creates a new one.
    Options.reset();
}

void CustomDropdown::HandleContentDrag(engine::Vector2 delta)
{
    if (MainMenuChanging())
        return;
    ::SliderLayoutControl* list = SliderLayoutControl.Get();
    // The slider is reached through the layout control, not through this class's own Slider field;
    // if either link is empty the drag does nothing.
    engine::Slider* slider = list ? list->Slider.Get() : nullptr;
    // Only the vertical part counts. From a value of 0.5, a delta.y of 5 requests 0.52, while a
    // delta.y of -0.01 is within the limit and requests 0.49.
    if (slider)
        slider->SetValue(slider->value() + std::clamp(delta.y, -kDragStep, kDragStep));
}
