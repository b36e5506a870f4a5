#pragma once
// One of the lift's two buttons: the player walks to the platform spot and sends the ride request.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location5/ElevatorWithPal.h"

namespace InteractableObjects::Location5
{

class ElevatorWithPalButton : public InteractableObject
{
    ENGINE_CLASS(ElevatorWithPalButton, InteractableObject)

public:
    void OnUse() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    ElevatorDirection Direction = ElevatorDirection::Down;
    engine::Handle<Location5::ElevatorWithPal> ElevatorWithPal;
};

} // namespace InteractableObjects::Location5
