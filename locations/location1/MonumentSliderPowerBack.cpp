/*
 * Translates pointer events on the touch area into calls on the slider behind Power, and does
 * nothing while that handle is empty.
 */
#include "locations/location1/MonumentSliderPowerBack.h"

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1/MonumentSliderPower.h"

namespace location1
{

ENGINE_DEFINE_CLASS(MonumentSliderPowerBack, "InteractableObjects.Location1.MonumentSliderPowerBack")
{
    builder.Field("Power", &MonumentSliderPowerBack::Power);
}

void MonumentSliderPowerBack::OnPointerDown(engine::PointerEventData& e)
{
    if (MonumentSliderPower* p = Power.Get())
    {
        // The flag makes the slider follow in its later updates; the forwarded press starts the
        // first glide at once.
        p->SetPointerOn(true);
        p->OnPointerDown(e);
    }
}

void MonumentSliderPowerBack::OnPointerUp(engine::PointerEventData&)
{
    if (MonumentSliderPower* p = Power.Get())
        p->SetPointerOn(false);
}

// This only clears the flag, so a glide already under way still runs to its last target. Coming
// back in needs a new press.
void MonumentSliderPowerBack::OnPointerExit(engine::PointerEventData&)
{
    if (MonumentSliderPower* p = Power.Get())
        p->SetPointerOn(false);
}

} // namespace location1
