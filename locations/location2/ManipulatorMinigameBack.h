#pragma once
// The backdrop around the manipulator's board: a click closes the panel.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace location2::puzzle
{

class ManipulatorPuzzle;

class ManipulatorMinigameBack : public engine::Behaviour, public engine::PointerClickHandler
{
    ENGINE_CLASS(ManipulatorMinigameBack, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& e) override;

    engine::Handle<location2::puzzle::ManipulatorPuzzle> ManipulatorPuzzle;
};

} // namespace location2::puzzle
