/*
 * Sends the player to a fixed spot on the walk map when the door is clicked with empty hands. It
 * never switches rooms itself, and hovering only updates the door's flags.
 */
#include "locations/location2/RoomDoor.h"

#include "core/character/PlayerCharacter.h"
#include "core/effects/EffectsPool.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location2
{

ENGINE_DEFINE_CLASS(RoomDoor, "InteractableObjects.Location2.RoomDoor")
{
    builder.Field("EdgeToGo", &RoomDoor::EdgeToGo);
    builder.Field("EdgeToGoT", &RoomDoor::EdgeToGoT);
}

namespace
{
// A missing player counts as empty-handed, so callers test the pointer again before using it.
bool HandsEmpty(const PlayerCharacter* p) { return !p || !p->ObjectInHands; }
} // namespace

void RoomDoor::OnMouseOn()
{
    if (!Usable)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    Active = HandsEmpty(p);
    if (Active && !(p && p->CurrentStateID() == StateID::PlayerMiniCutscene))
        _mouseOn = true;
}

void RoomDoor::OnMouseClick()
{
    EffectsPool* pool = EffectsPool::Instance();
    // Clearing active effects uses up the click, even on a door that is not usable, because this
    // test comes first.
    if (!UsesEffects && pool && pool->HasActiveEffects())
    {
        pool->ClearAllEffects();
        return;
    }
    if (!Usable)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    Active = HandsEmpty(p);
    if (Active && p)
        p->SetTarget(EdgeToGo, EdgeToGoT);
}

} // namespace location2
