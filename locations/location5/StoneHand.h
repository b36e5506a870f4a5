#pragma once
// The stone the cube head carries to its place.

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

namespace InteractableObjects::Location5
{

class StoneHand : public InventoryOnFloorObject
{
    ENGINE_CLASS(StoneHand, InventoryOnFloorObject)

public:
    void OnUse() override;

    engine::Handle<SoundHelperObject> SoundHelper;
};

} // namespace InteractableObjects::Location5
