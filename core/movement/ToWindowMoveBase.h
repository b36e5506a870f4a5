#pragma once
// Base of the screen exits: the screen the swap activates and the one it deactivates.

#include "core/interaction/InteractableObject.h"

class ToWindowMoveBase : public InteractableObject
{
    ENGINE_CLASS(ToWindowMoveBase, InteractableObject)

public:
    engine::Handle<engine::GameObject> WindowToEnable;
    engine::Handle<engine::GameObject> WindowToDisable;
};
