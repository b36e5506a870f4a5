#pragma once
// A small machine with its own dial panel; usable only with energy, which comes from scene data or
// a restored checkpoint alone.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace location1
{

class BubbleMachine : public InteractableObject
{
    ENGINE_CLASS(BubbleMachine, InteractableObject)

public:
    void OnUse() override;
    void OnMouseClick() override;

    bool GotEnergy = false;
    engine::Handle<engine::GameObject> PuzzleObject;
};

} // namespace location1
