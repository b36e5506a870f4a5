#pragma once
// The touch area around the aiming arrow: a press aims and holds the arrow, the release lets go.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location1
{

class MonumentArrowAngle;

class MonumentArrowAngleBack : public engine::Behaviour,
                               public engine::PointerEnterHandler,
                               public engine::PointerExitHandler,
                               public engine::PointerDownHandler,
                               public engine::PointerUpHandler
{
    ENGINE_CLASS(MonumentArrowAngleBack, engine::Behaviour)

public:
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    engine::Handle<MonumentArrowAngle> Angler;
};

} // namespace location1
