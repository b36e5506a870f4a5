#pragma once
// An empty pointer target: its object takes the pointer's enter and exit (so that what lies behind
// it does not), and nothing else happens.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"

class CursorHelp : public engine::Behaviour,
                   public engine::PointerEnterHandler,
                   public engine::PointerExitHandler
{
    ENGINE_CLASS(CursorHelp, engine::Behaviour)

public:
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
};
