/*
 * Of the two pointer events it receives, only the press acts: it deactivates the referenced
 * object, or does nothing when the handle is empty.
 */
#pragma once
// An interface element that switches an object off when pressed.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class ToDefaultPointer : public engine::Behaviour, public engine::PointerEnterHandler, public engine::PointerDownHandler
{
    ENGINE_CLASS(ToDefaultPointer, engine::Behaviour)

public:
    void OnPointerEnter(engine::PointerEventData& e) override {}
    void OnPointerDown(engine::PointerEventData& e) override;

    engine::Handle<engine::GameObject> ToTurnOffOnClick;
};
