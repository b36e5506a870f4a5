/*
 * Declares the carried block, whose position is known by an index into Places that is mirrored in
 * the Trampoline object. PutOnFloor and Reset move the block and update the index together, while
 * CheckoutSave turns a restored index back into a position.
 */
#pragma once
// The trampoline block that only the cube head carries; it stands at one of three places.

#include "engine/object/HandleType.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class MeshRenderer;
}

namespace InteractableObjects::Location3
{

class Trampoline;

class BatutCube : public InventoryOnFloorObject
{
    ENGINE_CLASS(BatutCube, InventoryOnFloorObject)

public:
    void Start() override;
    void OnUse() override;
    void OnInHands() override;
    void PutOnFloor(HandObjectPlaceLightup* place) override;

    void Reset();
    void CheckoutSave();
    int PlaceIndex() const { return _placeIndex; }
    // Only stores the number; the block does not move until CheckoutSave runs.
    void SetPlaceIndex(int i) { _placeIndex = i; }

    engine::Handle<Edge> InitialEdge;
    engine::Handle<HandObjectPlaceLightup> InitialPlace;
    engine::Array<engine::Handle<HandObjectPlaceLightup>> Places;
    engine::Handle<::InteractableObjects::Location3::Trampoline> Trampoline;
    engine::Handle<engine::Transform> Parent;
    engine::Handle<engine::MeshRenderer> Renderer;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void PlaceAt(HandObjectPlaceLightup* place, Edge* edge, float t);

    // Stays at its old value while the block is carried, so it does not tell whether the block is
    // in hand.
    int _placeIndex = 0;
};

} // namespace InteractableObjects::Location3
