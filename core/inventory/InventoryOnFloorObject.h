#pragma once
// A big object lying on the floor that the cube head can take, carry and set down.

#include "core/interaction/InteractableObject.h"

class HandObjectPlaceLightup;

class InventoryOnFloorObject : public InteractableObject
{
    ENGINE_CLASS(InventoryOnFloorObject, InteractableObject)

public:
    InventoryObjectRef InventoryObject;
    // Sets the object down at `place` (or where it is when there is none).
    virtual void PutOnFloor(HandObjectPlaceLightup* place);
};
