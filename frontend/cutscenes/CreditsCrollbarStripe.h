#pragma once
// The credits track's stripe: a press or a drag on it moves the credits handle there.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class HandleCredits;

// Named outside the class, whose field of the same name would change its meaning inside.
using CreditsHandle = engine::Handle<HandleCredits>;

class CreditsCrollbarStripe : public engine::Behaviour, public engine::PointerDownHandler, public engine::DragHandler
{
    ENGINE_CLASS(CreditsCrollbarStripe, engine::Behaviour)

public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    CreditsHandle HandleCredits;
};
