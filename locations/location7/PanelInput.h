#pragma once
// The input locks a minigame panel of the fair holds while it is open: nothing else in the scene
// or the interface reacts. Nothing is touched once the scene's input controller is gone.

#include "core/input/InputController.h"

namespace InteractableObjects::Location7::panel
{

inline void HoldInput(bool held)
{
    if (InputController* input = InputController::Instance())
    {
        input->Blocked = held;
        input->Dragging = held;
    }
}

} // namespace InteractableObjects::Location7::panel
