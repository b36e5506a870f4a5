#pragma once
// Keeps the aquarium's and the chair's state for saves (their own components are not saved).

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class HandObjectPlaceLightup;

namespace InteractableObjects::Location3
{

class SaveHelper32 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper32, engine::Behaviour)

public:
    SaveHelper32();
    void SetInHands();
    void SetPlace(HandObjectPlaceLightup* place);

    engine::Array<engine::Handle<HandObjectPlaceLightup>> Places;
    int PlaceIndex = 0;
    bool InHands = false;
    bool HasInsect = false;
    bool ChairTaken = false;
};

} // namespace InteractableObjects::Location3
