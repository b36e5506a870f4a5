/*
 * Moves the trampoline block between the player's hands and its places, and keeps the Trampoline
 * object in step. Taking it sets the trampoline's InHands and hides the mesh; PutOnFloor clears
 * InHands, records the index in both objects and lets PlaceAt do the actual move. After a load,
 * CheckoutSave rebuilds the same situation from InHands and _placeIndex, so both must be set
 * before it is called.
 */
#include "locations/location3/BatutCube.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryObject.h"
#include "core/movement/Edge.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "locations/location3/Location3Calls.h"
#include "locations/location3/Trampoline.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(BatutCube, "InteractableObjects.Location3.BatutCube")
{
    builder.Field("InitialEdge", &BatutCube::InitialEdge).DontSave();
    builder.Field("InitialPlace", &BatutCube::InitialPlace).DontSave();
    builder.Field("Places", &BatutCube::Places).DontSave();
    builder.Field("Trampoline", &BatutCube::Trampoline).DontSave();
    builder.Field("Parent", &BatutCube::Parent).DontSave();
    builder.Field("Renderer", &BatutCube::Renderer).DontSave();
    builder.Field("SoundHelper", &BatutCube::SoundHelper).DontSave();
}

void BatutCube::Start() { InventoryOnFloorObject::Start(); }

void BatutCube::OnUse()
{
    // While input says DontContinue, neither the pickup nor its sound may happen.
    if (InputController* input = InputController::Instance(); input && input->DontContinue)
        return;
    InventoryOnFloorObject::OnUse();
    Sound(SoundHelper.Get(), "grab_batut");
}

void BatutCube::OnInHands()
{
    if (Location3::Trampoline* t = Trampoline.Get())
        t->InHands = true;
    Enable(Renderer.Get(), false);
}

void BatutCube::PlaceAt(HandObjectPlaceLightup* place, Edge* edge, float t)
{
    engine::Transform* me = GetTransform();
    // The parent is set before the scale, because a local scale only has meaning relative to the
    // parent.
    if (engine::Transform* parent = Parent.Get())
        me->SetParent(parent, true);
    me->SetLocalRotation(engine::Quaternion::Identity());
    Enable(Renderer.Get(), true);
    ConnectedToEdge = edge;
    if (edge)
        CurrentEgdeI = edge->EdgeI;
    EdgeT = t;
    // Without a place or a holder for this item's key, the block keeps its position and scale but
    // is still shown, tied to the edge and usable.
    if (engine::Transform* holder = place ? place->HolderFor(InventoryObject ? InventoryObject->Key : "") : nullptr)
    {
        me->SetPosition(holder->position());
        me->SetLocalScale(holder->localScale());
    }
    ConnectedToPlace = place;
    Usable = true;
}

void BatutCube::PutOnFloor(HandObjectPlaceLightup* place)
{
    if (!place)
    {
        Reset();
        return;
    }
    Location3::Trampoline* trampoline = Trampoline.Get();
    if (trampoline)
        trampoline->InHands = false;
    // With place equal to Places[2], both _placeIndex and PointIndex become 2; a place outside the
    // first three leaves both indices as they were.
    for (size_t i = 0; i < 3 && i < Places.Length(); ++i)
        if (Places[i].Get() == place)
        {
            _placeIndex = static_cast<int>(i);
            if (trampoline)
                trampoline->PointIndex = _placeIndex;
        }
    if (InventoryObject)
        InventoryObject->HandObject = true;
    PlaceAt(place, place->ConnectedToEdge.Get(), place->EdgeT);
    // Raised last, so listeners find the block already placed and the indices updated.
    ObjectWasPutOnFloorEvent.Invoke(this);
}

void BatutCube::Reset()
{
    PlaceAt(InitialPlace.Get(), InitialEdge.Get(), 0.0f);
    _placeIndex = 0;
    if (Location3::Trampoline* t = Trampoline.Get())
        t->PointIndex = 0;
}

void BatutCube::CheckoutSave()
{
    Location3::Trampoline* trampoline = Trampoline.Get();
    if (trampoline && trampoline->InHands)
    {
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->AddToHands(this);
        return;
    }
    // Index 0 is the starting place, so nothing has to be moved.
    if (_placeIndex <= 0)
        return;
    // With three places, a saved index of 3 fails here, as does an empty handle, and the block
    // returns to InitialPlace with index 0.
    if (static_cast<size_t>(_placeIndex) >= Places.Length() || !Places[static_cast<size_t>(_placeIndex)].Get())
    {
        engine::Log::Warning(GetGameObject()->Path() + ": no place " + std::to_string(_placeIndex) +
                             " for the block; it goes back to its first place");
        Reset();
        return;
    }
    PutOnFloor(Places[static_cast<size_t>(_placeIndex)].Get());
}

} // namespace InteractableObjects::Location3
