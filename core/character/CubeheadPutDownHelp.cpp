/*
 * Polls the player and the map each frame to switch a collider on or off, and turns a click into a
 * put-down. Start looks up the collider that Update toggles; without one, Update does only the
 * base class's part. The click handler tests the player's state itself and does not rely on the
 * collider being off.
 */
#include "core/character/CubeheadPutDownHelp.h"

#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(CubeheadPutDownHelp, "CubeheadPutDownHelp")
{
    builder.Field("PlayerCharacter", &CubeheadPutDownHelp::PlayerCharacter);
}

::PlayerCharacter* CubeheadPutDownHelp::Player() const
{
    ::PlayerCharacter* p = PlayerCharacter.Get();
    // The scene's reference wins over the global instance; the result can still be null, so
    // callers test it.
    return p ? p : ::PlayerCharacter::Instance();
}

void CubeheadPutDownHelp::Start()
{
    InteractableObject::Start();
    _collider = GetComponent<engine::Collider2D>();
}

bool CubeheadPutDownHelp::FreePlaceHere()
{
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    Vertice* v = map ? map->VerticeAt(map->CurrentPlayerVertice) : nullptr;
    HandObjectPlaceLightup* place = v ? v->HandObjectPlace.Get() : nullptr;
    // A child of the place counts as an object lying on it. A missing input, map, vertex or place
    // gives false.
    return place && place->GetTransform()->childCount() == 0;
}

void CubeheadPutDownHelp::Update()
{
    InteractableObject::Update();
    engine::Collider2D* collider = _collider.Get();
    if (!collider)
        return;
    ::PlayerCharacter* p = Player();
    bool on = p && p->ObjectInHands && p->CurrentStateID() == StateID::PlayerIdle && FreePlaceHere();
    collider->SetEnabled(on);
}

void CubeheadPutDownHelp::OnMouseOn()
{
    ::PlayerCharacter* p = Player();
    if (p && p->ObjectInHands && p->CanSwitch)
        _mouseOn = true;
}

void CubeheadPutDownHelp::OnMouseClick()
{
    ::PlayerCharacter* p = Player();
    if (p && p->CanSwitch && p->CurrentStateID() == StateID::PlayerIdle)
        p->RemoveFromHands(nullptr, false);
}
