#pragma once
// The glass panel's background: a click closes the panel.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace location2::glass
{

class GlassMinigame;

class GlassMinigameBack : public engine::Behaviour, public engine::PointerClickHandler
{
    ENGINE_CLASS(GlassMinigameBack, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& e) override;

    engine::Handle<location2::glass::GlassMinigame> GlassMinigame;
};

} // namespace location2::glass
