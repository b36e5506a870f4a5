/*
 * Turns the scroll bar's value into a vertical offset for its own rectangle. Start records the
 * resting position, and Update interpolates from there to a top derived from the current child
 * count, then feeds the wheel back into the bar. Start has to run first, since Update does nothing
 * without the cached rectangle.
 */
#include "frontend/menus/SliderLayoutControl.h"

#include "engine/input/Input.h"
#include "engine/interface/RectTransform.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/VerticalLayoutGroup.h"

#include <algorithm>

ENGINE_DEFINE_CLASS(SliderLayoutControl, "SliderLayoutControl")
{
    builder.Field("Slider", &SliderLayoutControl::Slider);
    builder.Field("VerticalLayoutGroup", &SliderLayoutControl::VerticalLayoutGroup);
    builder.Field("ChildOffset", &SliderLayoutControl::ChildOffset);
    builder.Private("_rectTransform", &SliderLayoutControl::_rectTransform);
    builder.Private("_initialPos", &SliderLayoutControl::_initialPos);
    builder.Field("IgnoreVal", &SliderLayoutControl::IgnoreVal);
}

namespace
{
constexpr float kWheelStep = 0.1f;
}

void SliderLayoutControl::Start()
{
    _rectTransform = GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = _rectTransform.Get())
        _initialPos = rect->anchoredPosition3D();
}

void SliderLayoutControl::Update()
{
    engine::RectTransform* rect = _rectTransform.Get();
    engine::Slider* slider = Slider.Get();
    engine::VerticalLayoutGroup* layout = VerticalLayoutGroup.Get();
    if (!rect || !slider || !layout)
        return;
    int entries = static_cast<int>(layout->GetTransform()->childCount());
    // With a resting y of 0, ChildOffset 30 and IgnoreVal 4, ten entries give a top of 180, so a
    // bar at 0.5 puts the rectangle at 90. Three entries would give -30, and the maximum keeps it
    // at 0.
    float top = std::max(_initialPos.y, ChildOffset * static_cast<float>(entries - IgnoreVal));
    rect->SetAnchoredPosition({_initialPos.x, engine::Mathf::Lerp(_initialPos.y, top, slider->value())});
    // The axis is negated, so a reading of 0.3 lowers the bar by 0.1 after clamping. The rectangle
    // was placed above, so it follows this change in the next frame.
    if (slider->GetGameObject()->ActiveSelf())
        slider->SetValue(slider->value() +
                         std::clamp(-engine::Input::GetAxis("Mouse ScrollWheel"), -kWheelStep, kWheelStep));
}
