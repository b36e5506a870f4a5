/*
 * Moves the player from one walk map to another when the passage is used. Hovering and clicking
 * are both gated by MayUse, and a click also requires that the player is on this object's own map.
 * OnUse then rewrites the shared InputController's map and the new map's current edge and vertex,
 * and gives the player a target there.
 */
#include "locations/location3/PenroseMove.h"

#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/Edge.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(PenroseMove, "InteractableObjects.Location3.PenroseMove")
{
    builder.Field("MapToSet", &PenroseMove::MapToSet);
    builder.Field("EdgeToSet", &PenroseMove::EdgeToSet);
    builder.Field("EdgeTToSet", &PenroseMove::EdgeTToSet);
    builder.Field("TargetTToSet", &PenroseMove::TargetTToSet);
    builder.Field("PlaceToChange", &PenroseMove::PlaceToChange);
    builder.Field("NewPut", &PenroseMove::NewPut);
    builder.Field("Left", &PenroseMove::Left);
    builder.Field("Index", &PenroseMove::Index);
}

// Fails without a player, with something in her hands unless IgnoreHands is set, or in a state
// other than the four listed.
bool PenroseMove::MayUse() const
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && (!p->ObjectInHands.Get() || IgnoreHands) &&
           p->IsIn({StateID::PlayerIdle, StateID::PlayerLongIdle, StateID::PlayerMove, StateID::PlayerObjectMove});
}

void PenroseMove::OnMouseOn() { _mouseOn = MayUse() && Usable; }

void PenroseMove::OnMouseClick()
{
    InputController* input = InputController::Instance();
    if (!input || !Map() || input->CurrentMap.Get() != Map() || !MayUse())
        return;
    InteractableObject::OnMouseClick();
}

void PenroseMove::OnUse()
{
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = MapToSet.Get();
    Edge* edge = EdgeToSet.Get();
    if (input && map && edge)
    {
        input->CurrentMap = map;
        map->CurrentPlayerEdge = edge->EdgeI;
        // The nearer end becomes the current vertex: 0.8 picks the second one, while exactly 0.5
        // still picks the first.
        Vertice* v = EdgeTToSet > 0.5f ? edge->SecondVertice.Get() : edge->FirstVertice.Get();
        if (v)
            map->CurrentPlayerVertice = v->VerticeI;
        if (PlayerCharacter* p = PlayerCharacter::Instance())
        {
            // Old targets go first, because the new target's edge index belongs to the map just
            // set.
            p->ClearTargets();
            p->SetTarget(edge->EdgeI, TargetTToSet);
        }
    }
    // Stands outside the map check, so the place's put animation changes even if the move was
    // skipped.
    if (!NewPut.empty())
        if (HandObjectPlaceLightup* place = PlaceToChange.Get())
            place->NewPutAnimation = NewPut;
    InteractableObject::OnUse();
}

} // namespace InteractableObjects::Location3
