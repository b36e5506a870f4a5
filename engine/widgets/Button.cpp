/*
 * Pointer clicks and the reflected method both go through Press, whose check decides whether
 * `onClick` runs; pointer buttons other than 0 are ignored.
 */
#include "engine/widgets/Button.h"

#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Button, "Engine.Button")
{
    builder.Field("onClick", &Button::onClick);
    builder.Method("Press", &Button::Press);
}

void Button::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e)
{
    if (e.button != 0)
        return;
    Press();
}

} // namespace engine
