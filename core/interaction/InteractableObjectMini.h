#pragma once
// Small props that react to a click on the spot: hover sets no flag and shows no cursor.

#include "core/interaction/InteractableObject.h"

class InteractableObjectMini : public InteractableObject
{
    ENGINE_CLASS(InteractableObjectMini, InteractableObject)

public:
    void OnMouseOn() override {}
};
