/*
 * Turns the knob's world x into a share of the span between two end handles and hands it to the
 * monument as power. A press, and each Update while the pointer flag is up, goes through Follow,
 * which replaces the running glide with a new one. Knob movement goes through SetKnobX, which
 * keeps the knob, _position and the monument's power in step.
 */
#include "locations/location1/MonumentSliderPower.h"

#include <cmath>

#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Image.h"
#include "locations/location1/Monument.h"
#include "locations/location1/MonumentFakedAnimation.h"

namespace location1
{

ENGINE_DEFINE_CLASS(MonumentSliderPower, "InteractableObjects.Location1.MonumentSliderPower")
{
    builder.Field("Monument", &MonumentSliderPower::Monument);
    builder.Field("MinXHandle", &MonumentSliderPower::MinXHandle);
    builder.Field("MaxXHandle", &MonumentSliderPower::MaxXHandle);
    builder.Private("_pointerOn", &MonumentSliderPower::_pointerOn);
    builder.Field("Transform", &MonumentSliderPower::Transform);
    builder.Field("Camera", &MonumentSliderPower::Camera);
    builder.Field("BackImage", &MonumentSliderPower::BackImage);
    builder.Field("MonumentFakedAnimation", &MonumentSliderPower::MonumentFakedAnimation);
    builder.Private("_position", &MonumentSliderPower::_position);
}

// With the handles at x 2 and 6, a knob at 3 gives 0.25. A missing handle counts as 0 on the low
// side and 1 on the high side.
float MonumentSliderPower::PositionOf(float x) const
{
    float lo = MinXHandle.Get() ? MinXHandle->position().x : 0.0f;
    float hi = MaxXHandle.Get() ? MaxXHandle->position().x : 1.0f;
    return engine::Mathf::InverseLerp(lo, hi, x);
}

void MonumentSliderPower::SetKnobX(float x)
{
    if (engine::Transform* knob = Transform.Get())
    {
        engine::Vector3 p = knob->position();
        knob->SetPosition({x, p.y, p.z});
    }
    _position = PositionOf(x);
    if (location1::Monument* m = Monument.Get())
        m->SetPower(_position);
}

void MonumentSliderPower::Setup()
{
    float lo = MinXHandle.Get() ? MinXHandle->position().x : 0.0f;
    float hi = MaxXHandle.Get() ? MaxXHandle->position().x : 1.0f;
    SetKnobX((lo + hi) * 0.5f);
    if (engine::Image* bar = BackImage.Get())
        bar->SetFillAmount(_position);
}

void MonumentSliderPower::Update()
{
    if (_pointerOn)
        Follow();
}

void MonumentSliderPower::OnPointerDown(engine::PointerEventData&) { Follow(); }

void MonumentSliderPower::Follow()
{
    // A press during the panel's slide is dropped, but a held pointer tries again at the next
    // Update.
    if (location1::MonumentFakedAnimation* f = MonumentFakedAnimation.Get(); f && f->Moving)
        return;
    // One glide at a time may move the knob; the new one starts from wherever the last one left
    // it.
    StopRoutine("Pawwwa");
    StartRoutine("Pawwwa", Pawwwa(Utils::GetMousePositionDueToCamera(Camera.Get()).x));
}

engine::Routine MonumentSliderPower::Pawwwa(float toPos)
{
    engine::Transform* knob = Transform.Get();
    if (!knob)
        co_return;
    float start = knob->position().x;
    // A distance of 1.5 units takes 0.5 s. A first step of 0.02 s covers 0.04 of that, 0.06 units,
    // so restarting the glide from a new start keeps the speed.
    float timing = std::fabs(start - toPos) / 3.0f;
    float t = 0.0f;
    if (timing == 0.0f)
        co_return;
    while (t < timing)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        SetKnobX(engine::Mathf::Lerp(start, toPos, t / timing));
        // The fill stays slightly behind the knob: at a _position of 0.5 the bar gets 0.49,
        // whereas Setup gives it the full value.
        if (engine::Image* bar = BackImage.Get())
            bar->SetFillAmount(_position - 0.01f);
    }
}

} // namespace location1
