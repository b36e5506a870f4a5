#pragma once
// Closes the hint page when its object is clicked (the darkened area around the window).

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class TurnOffHintOnClick : public engine::Behaviour, public engine::PointerClickHandler
{
    ENGINE_CLASS(TurnOffHintOnClick, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& e) override;

    engine::Handle<engine::GameObject> HintWindow;
};
