/*
 * Forwards presses and drags on the stripe to the credits handle's own OnDrag, so a press is
 * handled exactly like a drag.
 */
#include "frontend/cutscenes/CreditsCrollbarStripe.h"

#include "engine/reflect/ClassBuilder.h"
#include "frontend/cutscenes/HandleCredits.h"

ENGINE_DEFINE_CLASS(CreditsCrollbarStripe, "CreditsCrollbarStripe")
{
    builder.Field("HandleCredits", &CreditsCrollbarStripe::HandleCredits);
}

void CreditsCrollbarStripe::OnPointerDown(engine::PointerEventData& e)
{
    // The leading :: is needed because the field of the same name hides the class here.
    if (::HandleCredits* credits = HandleCredits.Get())
        credits->OnDrag(e);
}

void CreditsCrollbarStripe::OnDrag(engine::PointerEventData& e) { CreditsCrollbarStripe::OnPointerDown(e); }
