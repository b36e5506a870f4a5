#pragma once
// The laboratory panel's background: a click on it closes the panel.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace Location1_
{

class ChemicalLabGame;

class ChemicalLabBack : public engine::Behaviour, public engine::PointerClickHandler
{
    ENGINE_CLASS(ChemicalLabBack, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& e) override;

    engine::Handle<ChemicalLabGame> Lab;
};

} // namespace Location1_
