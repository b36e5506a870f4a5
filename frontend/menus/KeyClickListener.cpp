/*
 * Sends the pointer click and the call bound in scene data through one method, so both obey Free
 * and both restart the state.
 */
#include "frontend/menus/KeyClickListener.h"

#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"

ENGINE_DEFINE_CLASS(KeyClickListener, "KeyClickListener")
{
    builder.Field("Animator", &KeyClickListener::Animator);
    builder.Field("Free", &KeyClickListener::Free);
    // Scene data finds the method by this string, so changing it breaks existing bindings.
    builder.Method("OnCick", &KeyClickListener::OnCick);
}

void KeyClickListener::OnPointerClick(engine::PointerEventData&)
{
    OnCick();
}

void KeyClickListener::OnCick()
{
    if (!Free)
        return;
    if (engine::Animator* animator = Animator.Get())
        animator->Play("Clicked", 0, 0.0f);
}
