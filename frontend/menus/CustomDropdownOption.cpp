/*
 * Turns pointer events on one dropdown entry into a scale animation, a selection or a list scroll.
 * Start must run before any hover, because it records the resting scale and derives the enlarged
 * one. Entering and leaving then run two named routines over that shared state. Clicks and drags
 * are handed to the connected dropdown and do nothing when none is connected.
 */
#include "frontend/menus/CustomDropdownOption.h"

#include "engine/math/MathTypes.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Text.h"
#include "frontend/menus/CustomDropdown.h"

ENGINE_DEFINE_CLASS(CustomDropdownOption, "CustomDropdownOption")
{
    builder.Field("ConnectedToDropdown", &CustomDropdownOption::ConnectedToDropdown);
    builder.Field("LabelText", &CustomDropdownOption::LabelText);
    builder.Field("SizeMultiplication", &CustomDropdownOption::SizeMultiplication);
    builder.Field("Curve", &CustomDropdownOption::Curve);
    builder.Field("MultiplicationTime", &CustomDropdownOption::MultiplicationTime);
    builder.Private("_scaleStandart", &CustomDropdownOption::_scaleStandart);
    builder.Private("_scaleTarget", &CustomDropdownOption::_scaleTarget);
    builder.Private("_transform", &CustomDropdownOption::_transform);
    builder.Private("_currentKey", &CustomDropdownOption::_currentKey);
    builder.Private("_t", &CustomDropdownOption::_t);
}

namespace
{
// StopRoutine finds a running animation by the same string it was started with.
const char* const kGrow = "Grow";
const char* const kShrink = "Shrink";
} // namespace

void CustomDropdownOption::SetOptionText(const std::string& key)
{
    _currentKey = key;
    if (engine::Text* label = LabelText.Get())
        label->SetText(key);
}

void CustomDropdownOption::Start()
{
    _transform = GetTransform();
    _scaleStandart = GetTransform()->localScale();
    // A resting scale of (1, 1, 1) with SizeMultiplication 1.2 gives (1.2, 1.2, 1.2). Later
    // changes to SizeMultiplication have no effect.
    _scaleTarget = _scaleStandart * SizeMultiplication;
}

HoverGrowth::Target CustomDropdownOption::Growth()
{
    // Passes addresses of this object's own members, so both animations work on the same _t and
    // the object must outlive them.
    return {_transform, &Curve, &MultiplicationTime, &_scaleStandart, &_scaleTarget, &_t};
}

void CustomDropdownOption::OnPointerEnter(engine::PointerEventData&)
{
    // Stops the opposite animation first, or both would drive the same state at once.
    StopRoutine(kShrink);
    StartRoutine(kGrow, HoverGrowth::Grow(Growth()));
}

void CustomDropdownOption::OnPointerExit(engine::PointerEventData&)
{
    StopRoutine(kGrow);
    StartRoutine(kShrink, HoverGrowth::Shrink(Growth()));
}

void CustomDropdownOption::OnPointerClick(engine::PointerEventData&)
{
    // The label's text wins over the stored key when a label exists.
    if (CustomDropdown* dropdown = ConnectedToDropdown.Get())
        dropdown->SetCurrentOption(LabelText ? LabelText->text() : _currentKey, this);
}

void CustomDropdownOption::OnDrag(engine::PointerEventData& e)
{
    if (CustomDropdown* dropdown = ConnectedToDropdown.Get())
        dropdown->HandleContentDrag(e.delta);
}
