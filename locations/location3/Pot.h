#pragma once
// The pot by the cage (the cage's skeleton draws it too): taking it hides it in the cage as well.

#include "engine/object/HandleType.h"
#include "core/inventory/InventoryOnFloorObject.h"

class SoundHelperObject;

namespace InteractableObjects::Location3
{

class MonsterCage;

class Pot : public InventoryOnFloorObject
{
    ENGINE_CLASS(Pot, InventoryOnFloorObject)

public:
    void Start() override;
    void OnUse() override;

    engine::Handle<MonsterCage> Cage;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Event<>::Token _destroyToken = 0;
};

} // namespace InteractableObjects::Location3
