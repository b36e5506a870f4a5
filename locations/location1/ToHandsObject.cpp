/*
 * Using the object runs the base handling, then makes the optional linked object usable and
 * switches this one off.
 */
#include "locations/location1/ToHandsObject.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location1
{

ENGINE_DEFINE_CLASS(ToHandsObject, "InteractableObjects.Location1.ToHandsObject")
{
    builder.Field("InventoryObject", &ToHandsObject::InventoryObject);
    builder.Field("ToMakeFree", &ToHandsObject::ToMakeFree);
}

void ToHandsObject::OnMouseClick() { InteractableObject::OnMouseClick(); }

void ToHandsObject::OnUse()
{
    InteractableObject::OnUse();
    if (ToHandsObject* other = ToMakeFree.Get())
        other->Usable = true;
    // Deactivation comes last, once the base handling and the linked object are done.
    GetGameObject()->SetActive(false);
}

} // namespace location1
