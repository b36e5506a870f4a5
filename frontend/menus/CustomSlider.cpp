/*
 * Converts the pointer's horizontal position into a stepped volume and shows it as coloured
 * points. A press reads the pointer at once and sets _down, and Update then reads it again each
 * frame until the pointer is released or leaves. Each reading updates Value, the points, the
 * listeners and the audio manager, in that order.
 */
#include "frontend/menus/CustomSlider.h"

#include "core/audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Image.h"

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_CLASS(CustomSlider, "CustomSlider")
{
    builder.Field("Min", &CustomSlider::Min);
    builder.Field("Max", &CustomSlider::Max);
    builder.Field("Points", &CustomSlider::Points);
    builder.Field("SetColor", &CustomSlider::SetColor);
    builder.Field("Value", &CustomSlider::Value);
    builder.Field("SlidedEvent", &CustomSlider::SlidedEvent);
    builder.Private("_down", &CustomSlider::_down);
    builder.Method("SetDisplay", &CustomSlider::SetDisplay);
}

void CustomSlider::Start()
{
    // Only the display follows the stored volume here; SlidedEvent is not raised.
    Value = AudioManager::CurrentSoundVolume();
    SetDisplay(Value);
}

void CustomSlider::SetDisplay(float value)
{
    const int n = static_cast<int>(Points.Length());
    // With 4 points, 0.5 lights 2 and 0.6 also lights 2, since 2.4 is floored. The clamp keeps
    // values outside 0 to 1 within the row.
    const int lit = std::clamp(static_cast<int>(std::floor(static_cast<float>(n) * value)), 0, n);
    for (int i = 0; i < n; ++i)
        if (engine::Image* point = Points[static_cast<size_t>(i)].Get())
            point->SetColor(i < lit ? SetColor : engine::Color::White());
}

void CustomSlider::ReadPointer()
{
    const int n = static_cast<int>(Points.Length());
    engine::Transform* min = Min.Get();
    engine::Transform* max = Max.Get();
    if (n == 0 || !min || !max)
    {
        // Without points there is no zone to pick (and no volume to divide into).
        if (!_warnedNoPoints)
            engine::Log::Warning(
                engine::Str("CustomSlider on \"", Name(), "\": no points or end markers; it sets nothing"));
        // Update can come here every frame of a press, so the flag limits the warning to one per
        // slider.
        _warnedNoPoints = true;
        return;
    }
    float p =
        engine::Mathf::InverseLerp(min->position().x, max->position().x, engine::Input::mousePosition().x);
    // With 4 points there are 5 zones: p = 0.5 gives 2.5, so zone 2 and Value 0.5. At p = 1 the
    // product is 5, which min brings back to 4 for full volume.
    int zone = std::min(static_cast<int>(p * static_cast<float>(n + 1)), n);
    Value = static_cast<float>(zone) / static_cast<float>(n);
    SetDisplay(Value);
    SlidedEvent.Invoke(Value);
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetSoundVolume(Value);
}

void CustomSlider::OnPointerDown(engine::PointerEventData&)
{
    _down = true;
    ReadPointer();
}

void CustomSlider::OnPointerUp(engine::PointerEventData&)
{
    _down = false;
}

void CustomSlider::OnPointerExit(engine::PointerEventData&)
{
    _down = false;
}

void CustomSlider::Update()
{
    if (_down)
        ReadPointer();
}
