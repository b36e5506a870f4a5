#pragma once
// Keeps where the three animals are, since the animals themselves are not saved: 0 at the start
// place (or any place that is not a basket), 1 to 3 in the basket whose Index is 0 to 2, 4 carried.
// It also keeps whether the wolf has been freed.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class HandObjectPlaceLightup;

namespace InteractableObjects::Location5
{

class SaveHelper52 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper52, engine::Behaviour)

public:
    void SetCarrot(HandObjectPlaceLightup* place) { CarrotState = StateFor(place); }
    void SetGoat(HandObjectPlaceLightup* place) { GoatState = StateFor(place); }
    void SetWolf(HandObjectPlaceLightup* place) { WolfState = StateFor(place); }
    static int StateFor(HandObjectPlaceLightup* place);
    // The basket for a state of 1 to 3; null (with a line) when the table lacks it.
    HandObjectPlaceLightup* BasketFor(int state) const;

    int CarrotState = 0;
    int WolfState = 0;
    int GoatState = 0;
    engine::Array<engine::Handle<HandObjectPlaceLightup>> Baskets;
    bool Appear = false;
};

} // namespace InteractableObjects::Location5
