#pragma once
// One of the altar's fire pots, lit with the torch; the torch is used up by the third fire only.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

namespace InteractableObjects::Location5
{

class Altar;

class FirePot : public InteractableObject
{
    ENGINE_CLASS(FirePot, InteractableObject)

public:
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    engine::Handle<Location5::Altar> Altar;
    int Index = 0;
    engine::Handle<SoundHelperObject> soundHelper;

private:
    InventoryObjectRef _rememberObj;
};

} // namespace InteractableObjects::Location5
