#pragma once
// The bowl by the diving suit, one of the heap's three items.

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

namespace InteractableObjects::Location3
{

class Scafandr;

class Bowl : public InventoryOnFloorObject
{
    ENGINE_CLASS(Bowl, InventoryOnFloorObject)

public:
    void Start() override;
    void OnUse() override;

    engine::Handle<::InteractableObjects::Location3::Scafandr> Scafandr;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Handle<engine::GameObject> _go;
    engine::Event<>::Token _destroyToken = 0;
};

} // namespace InteractableObjects::Location3
