#pragma once
// An interface button that moves the player to a neighbouring screen (its OnClick is bound to
// WindowsController.MoveLeft or MoveRight). A click that also lands on a clickable scene object is
// left to that object.

#include "engine/interface/EventHandlers.h"
#include "engine/interface/EventList.h"
#include "engine/object/Behaviour.h"

class ToWindowButton : public engine::Behaviour,
                       public engine::PointerClickHandler,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler
{
    ENGINE_CLASS(ToWindowButton, engine::Behaviour)

public:
    engine::EventList<> OnClick;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
};
