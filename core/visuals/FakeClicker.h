#pragma once
// A prop that only answers a click with the "too far" gesture while the player stands idle; the
// player never walks to it.

#include "core/interaction/InteractableObject.h"

class FakeClicker : public InteractableObject
{
    ENGINE_CLASS(FakeClicker, InteractableObject)

public:
    void OnMouseClick() override;
};
