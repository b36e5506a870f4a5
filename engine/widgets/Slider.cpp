/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Pointer input is turned into a 0..1 fraction by ReadPointer, mapped to the range by
 * SetNormalizedValue and passed through SetValue to Set, where code-driven changes also arrive.
 * Set clamps, stores, redraws and only then notifies, so listeners find the value and the visuals
 * already up to date.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Slider, "Engine.Slider")
{
    builder.Field("minValue", &Slider::_minValue);
    builder.Field("maxValue", &Slider::_maxValue);
    builder.Field("wholeNumbers", &Slider::_wholeNumbers);
    builder.Field("value", &Slider::_value);
    builder.Field("direction", &Slider::_direction);
    builder.Field("fillRect", &Slider::_fillRect);
    builder.Field("handleRect", &Slider::_handleRect);
    builder.Field("onValueChanged", &Slider::onValueChanged);
    builder.Method("SetValue", &Slider::SetValue);
}

// NaN becomes minValue, since it would pass through std::clamp unchanged. The bounds are sorted
// because std::clamp requires low <= high, while a range may run backwards, such as 10 down to 0.
float Slider::Clamp(float v) const
{
    if (std::isnan(v))
        v = _minValue;
    v = std::clamp(v, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float v, bool notify)
{
    v = Clamp(v);
    // Compared after clamping: setting 5 on a 0..1 slider that already stands at 1 raises no
    // event.
    bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const
{
    // An empty range would divide by zero. A backwards range works: with 10 to 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    if (_maxValue == _minValue)
        return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) { SetValue(_minValue + (_maxValue - _minValue) * value); }

void Slider::SetMinValue(float v)
{
    _minValue = v;
    // Runs the current value through the new range and may raise the event: with 0.2 in 0..1, a
    // minimum of 0.5 moves the value to 0.5. SetMaxValue and SetWholeNumbers do the same.
    Set(_value, true);
}

void Slider::SetMaxValue(float v)
{
    _maxValue = v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole)
{
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetDirection(SliderDirection d)
{
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect)
{
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Scene data may hold a value outside the range.
    _value = Clamp(_value);
    UpdateVisuals();
}

namespace
{
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int Axis(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }

// Sets one axis of the anchors, keeping the rectangle's position relative to them.
void SetAnchorsOnAxis(RectTransform& rt, int axis, float min, float max)
{
    Vector2 position = rt.anchoredPosition();
    if (axis == 0)
    {
        rt.anchorMin.x = min;
        rt.anchorMax.x = max;
    }
    else
    {
        rt.anchorMin.y = min;
        rt.anchorMax.y = max;
    }
    rt.SetAnchoredPosition(position);
}
} // namespace

// At 0.25 a forward fill is anchored from 0 to 0.25 and the handle at 0.25; reversed, the fill
// runs from 0.75 to 1 and the handle sits at 0.75. Only the anchors on the slider's axis change.
void Slider::UpdateVisuals()
{
    float n = normalizedValue();
    int axis = Axis(_direction);
    bool reversed = Reversed(_direction);
    if (RectTransform* fill = _fillRect.Get())
    {
        if (reversed)
            SetAnchorsOnAxis(*fill, axis, 1.0f - n, 1.0f);
        else
            SetAnchorsOnAxis(*fill, axis, 0.0f, n);
    }
    if (RectTransform* handle = _handleRect.Get())
    {
        float at = reversed ? 1.0f - n : n;
        SetAnchorsOnAxis(*handle, axis, at, at);
    }
}

void Slider::ReadPointer(const PointerEventData& e)
{
    RectTransform* area = nullptr;
    for (RectTransform* part : {_handleRect.Get(), _fillRect.Get()})
        if (part && part->GetTransform()->parent())
            if ((area = part->GetTransform()->parent()->GetGameObject()->GetComponent<RectTransform>()))
                break;
    if (!area)
        area = GetComponent<RectTransform>();
    if (!area)
        return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(e.position, e.pressEventCamera(), local))
        return;
    Rect r = area->rect();
    int axis = Axis(_direction);
    float extent = axis == 0 ? r.width : r.height;
    // Guards the division below; a collapsed area leaves the value alone.
    if (extent <= 0.0f)
        return;
    float t = axis == 0 ? (local.x - r.xMin()) / extent : (local.y - r.yMin()) / extent;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(_direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    // The base call comes first, so selection and the pressed state are settled before the value
    // changes and listeners run.
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsActiveAndEnabled() && IsInteractable())
        ReadPointer(e);
}

// Turns the drag threshold off so that the value can follow small movements right after the press.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e)
{
    if (e.button == 0 && IsActiveAndEnabled() && IsInteractable())
        ReadPointer(e);
}

} // namespace engine
