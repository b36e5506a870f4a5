#pragma once
// The touch area of the power slider: a press starts the knob following, the release or leaving
// the area stops it.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location1
{

class MonumentSliderPower;

class MonumentSliderPowerBack : public engine::Behaviour,
                                public engine::PointerEnterHandler,
                                public engine::PointerExitHandler,
                                public engine::PointerDownHandler,
                                public engine::PointerUpHandler
{
    ENGINE_CLASS(MonumentSliderPowerBack, engine::Behaviour)

public:
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    engine::Handle<MonumentSliderPower> Power;
};

} // namespace location1
