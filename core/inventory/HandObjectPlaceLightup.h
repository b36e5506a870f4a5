#pragma once
// The place where the cube head sets a carried object down; it glows while a fitting object is carried.

#include "core/interaction/InteractableObject.h"

class HandObjectPlaceLightup : public InteractableObject
{
    ENGINE_CLASS(HandObjectPlaceLightup, InteractableObject)
};
