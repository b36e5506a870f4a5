#pragma once
// One wire of a bundle; a press cuts it.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location1pp
{

class WireBundle;

class Wire : public engine::Behaviour, public engine::PointerDownHandler
{
    ENGINE_CLASS(Wire, engine::Behaviour)

public:
    void OnPointerDown(engine::PointerEventData& e) override;

    engine::Handle<location1pp::WireBundle> WireBundle;
    int Index = 0;
};

} // namespace location1pp
