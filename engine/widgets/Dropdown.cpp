/*
 * Keeps a selected index within an option list and mirrors that option in a caption text and
 * image. Changes of value go through Set, which clamps, refreshes the caption and then notifies if
 * asked. Show and Hide switch a separate list object on and off, with `_expanded` as the guard
 * against repeated calls, and Choose joins the two halves by setting the value and closing the
 * list.
 */
#include "engine/widgets/Dropdown.h"

#include <algorithm>

#include "engine/asset/AssetType.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace engine
{

ENGINE_DEFINE_CLASS(DropdownOption, "Engine.DropdownOption")
{
    builder.Field("text", &DropdownOption::text);
    builder.Field("image", &DropdownOption::image);
}

ENGINE_DEFINE_CLASS(Dropdown, "Engine.Dropdown")
{
    builder.Field("options", &Dropdown::_options);
    builder.Field("value", &Dropdown::_value);
    builder.Field("captionText", &Dropdown::_captionText);
    builder.Field("captionImage", &Dropdown::_captionImage);
    builder.Field("listObject", &Dropdown::_listObject);
    builder.Field("onValueChanged", &Dropdown::onValueChanged);
    builder.Method("Show", &Dropdown::Show);
    builder.Method("Hide", &Dropdown::Hide);
}

void Dropdown::SetValue(int32_t value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int32_t value) { Set(value, false); }

void Dropdown::Set(int32_t value, bool notify)
{
    int32_t count = static_cast<int32_t>(_options.Count());
    // With 3 options, 7 becomes 2. An empty list is handled apart because std::clamp needs its
    // upper bound not to be below the lower.
    value = count == 0 ? 0 : std::clamp(value, 0, count - 1);
    // Compared after clamping, so asking for 7 when 2 is already selected raises no event.
    bool changed = value != _value;
    _value = value;
    RefreshShownValue();
    if (changed && notify)
        onValueChanged.Invoke(value);
}

void Dropdown::SetOptions(std::vector<DropdownOption> options)
{
    _options = List<DropdownOption>::FromVector(std::move(options));
    // Sets the old index again so that a shorter list pulls it into range, without notifying.
    Set(_value, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    // The list may be null, and it must exist before anything is added.
    if (_options.IsNull())
        _options = List<DropdownOption>::New();
    for (const auto& t : texts)
        _options.Add({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    _options = List<DropdownOption>::New();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // The fields can be filled from scene data without passing through Set, so the index is
    // checked before it is used.
    bool has = _value >= 0 && static_cast<size_t>(_value) < _options.Count();
    if (Text* caption = _captionText.Get())
        caption->SetText(has ? _options[static_cast<size_t>(_value)].text : std::string());
    if (Image* image = _captionImage.Get())
    {
        image->SetSprite(has ? _options[static_cast<size_t>(_value)].image : nullptr);
        // An option without a sprite, such as those made by AddOptions, hides the caption image.
        image->SetEnabled(image->sprite() != nullptr);
    }
}

void Dropdown::SetCaptionText(Text* text)
{
    _captionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image)
{
    _captionImage = image;
    RefreshShownValue();
}

void Dropdown::Show()
{
    if (!IsActiveAndEnabled() || !IsInteractable() || _expanded)
        return;
    _expanded = true;
    if (GameObject* list = _listObject.Get())
        list->SetActive(true);
}

void Dropdown::Hide()
{
    if (!_expanded)
        return;
    _expanded = false;
    if (GameObject* list = _listObject.Get())
        list->SetActive(false);
}

void Dropdown::Choose(int32_t index)
{
    if (!_expanded)
        return;
    // `onValueChanged` handlers run while the list is still open; it closes afterwards.
    SetValue(index);
    Hide();
}

void Dropdown::OnEnable()
{
    Selectable::OnEnable();
    // Brings a loaded value into range and fills the caption, with no event for it.
    Set(_value, false);
}

void Dropdown::OnDisable()
{
    // Closes the list along with the control, so it is not left showing and `_expanded` starts
    // false next time.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& e)
{
    if (e.button != 0)
        return;
    // Hide has no interactable check, so an open list can still be closed after the control stops
    // being interactable.
    if (_expanded)
        Hide();
    else
        Show();
}

} // namespace engine
