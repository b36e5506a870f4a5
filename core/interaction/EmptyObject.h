#pragma once
// A target that only walks the player to it: a click always asks for the walk, arrival does nothing.

#include "core/interaction/InteractableObject.h"

class EmptyObject : public InteractableObject
{
    ENGINE_CLASS(EmptyObject, InteractableObject)

public:
    void OnMouseClick() override;
    void OnUse() override {}
};
