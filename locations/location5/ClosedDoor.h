#pragma once
// A door that only refuses: a tap gives the "false" gesture on the spot, without a walk.

#include "core/interaction/InteractableObject.h"

namespace InteractableObjects::Location5
{

class ClosedDoor : public InteractableObject
{
    ENGINE_CLASS(ClosedDoor, InteractableObject)

public:
    void OnMouseClick() override;
};

} // namespace InteractableObjects::Location5
