#include "core/inventory/InventoryOnFloorObject.h"

#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(InventoryOnFloorObject, "InventoryOnFloorObject")
{
    builder.Field("InventoryObject", &InventoryOnFloorObject::InventoryObject);
}

void InventoryOnFloorObject::PutOnFloor(HandObjectPlaceLightup*) { Usable = true; }
