#pragma once
// The wires panel's close control: over it the scissors give way to the cursor; a press closes
// the panel unsolved.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location1pp
{

class WiresGame;

class Close : public engine::Behaviour, public engine::PointerEnterHandler, public engine::PointerDownHandler
{
    ENGINE_CLASS(Close, engine::Behaviour)

public:
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;

    // Named so in the scene data, though it holds the panel.
    engine::Handle<WiresGame> WireBundle;
    engine::Handle<engine::GameObject> Scissors;
};

} // namespace location1pp
