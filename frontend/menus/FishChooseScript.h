#pragma once
// A button of the global map: while Active it glows (its outline) and a click opens the linked
// scene directly, without the loading screen or a fade.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"

#include <string>

class FishChooseScript : public engine::Behaviour,
                         public engine::PointerClickHandler,
                         public engine::PointerEnterHandler,
                         public engine::PointerExitHandler
{
    ENGINE_CLASS(FishChooseScript, engine::Behaviour)

public:
    bool Active = false;
    std::string ConnectedSceneLink;

    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
};
