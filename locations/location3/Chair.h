#pragma once
// The chair, one of the heap's three items; it can be taken only from its own screen.

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

namespace InteractableObjects::Location3
{

class SaveHelper32;

class Chair : public InventoryOnFloorObject
{
    ENGINE_CLASS(Chair, InventoryOnFloorObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;

    engine::Handle<VerticeMovementMap> Map;
    engine::Handle<SaveHelper32> SaveHelper;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Handle<engine::GameObject> _go;
    engine::Event<>::Token _destroyToken = 0;
};

} // namespace InteractableObjects::Location3
