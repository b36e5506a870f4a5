/*
 * Keeps one boolean and shows whichever of two objects matches it. Setting the state from code
 * only changes the look, while a click also notifies listeners.
 */
#include "frontend/menus/CustomToggle.h"

#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(CustomToggle, "CustomToggle")
{
    builder.Field("ToggledEvent", &CustomToggle::ToggledEvent);
    builder.Private("_active", &CustomToggle::_active);
    builder.Field("ActiveTrue", &CustomToggle::ActiveTrue);
    builder.Field("ActiveFalse", &CustomToggle::ActiveFalse);
}

void CustomToggle::ShowLook() const
{
    if (engine::GameObject* on = ActiveTrue.Get())
        on->SetActive(_active);
    if (engine::GameObject* off = ActiveFalse.Get())
        off->SetActive(!_active);
}

void CustomToggle::SetActive(bool value)
{
    _active = value;
    ShowLook();
}

void CustomToggle::Start()
{
    // Brings both objects in line with the starting _active, whatever their state in the scene.
    ShowLook();
}

void CustomToggle::OnPointerClick(engine::PointerEventData&)
{
    // Flips before raising the event, so listeners already read the new state.
    SetActive(!_active);
    if (ToggledEvent.GetPersistentEventCount() > 0 || ToggledEvent.ListenerCount() > 0)
        ToggledEvent.Invoke(true);
}
