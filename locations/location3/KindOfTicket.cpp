/*
 * A click adds the configured item to the player's inventory when both exist, then finishes the
 * base click handling and destroys the clicked object.
 */
#include "locations/location3/KindOfTicket.h"

#include "core/character/PlayerCharacter.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(KindOfTicket, "InteractableObjects.Location3.KindOfTicket")
{
    builder.Field("ObjectToAdd", &KindOfTicket::ObjectToAdd);
}

void KindOfTicket::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->PlayerInventory && ObjectToAdd)
        p->PlayerInventory->AddObjectToInventory(ObjectToAdd, false);
    // The base handler runs before Destroy, while the object is still live.
    InteractableObject::OnMouseClick();
    engine::Engine::Destroy(GetGameObject());
}

} // namespace InteractableObjects::Location3
