/*
 * Passes presses and releases on to the arrow that Angler points to and keeps no state of its own;
 * while the handle is empty, both events do nothing.
 */
#include "locations/location1/MonumentArrowAngleBack.h"

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1/MonumentArrowAngle.h"

namespace location1
{

ENGINE_DEFINE_CLASS(MonumentArrowAngleBack, "InteractableObjects.Location1.MonumentArrowAngleBack")
{
    builder.Field("Angler", &MonumentArrowAngleBack::Angler);
}

void MonumentArrowAngleBack::OnPointerDown(engine::PointerEventData& e)
{
    if (MonumentArrowAngle* a = Angler.Get())
    {
        // The arrow handles the press first; its pointer flag goes up only afterwards.
        a->OnPointerDown(e);
        a->SetPointerOn(true);
    }
}

void MonumentArrowAngleBack::OnPointerUp(engine::PointerEventData&)
{
    if (MonumentArrowAngle* a = Angler.Get())
        a->SetPointerOn(false);
}

} // namespace location1
