#include "core/inventory/InventoryObject.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(InventoryObject, "InventoryObject")
{
    builder.Field("Key", &InventoryObject::Key);
    builder.Field("UIRepresentation", &InventoryObject::UIRepresentation);
    builder.Field("InventoryIndex", &InventoryObject::InventoryIndex);
    builder.Field("HandObject", &InventoryObject::HandObject);
    builder.Field("HasEffect", &InventoryObject::HasEffect);
}
