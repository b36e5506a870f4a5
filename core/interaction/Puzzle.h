#pragma once
// Base of full-screen puzzles shown as interface panels: while the panel is enabled it blocks scene
// input. It does not count nesting: two puzzles open at once unblock when either closes.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"

class Puzzle : public engine::Behaviour, public engine::PointerEnterHandler, public engine::PointerExitHandler
{
    ENGINE_CLASS(Puzzle, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    // The pointer is over the panel.
    bool Entered() const { return _entered; }

protected:
    bool _entered = false;
};
