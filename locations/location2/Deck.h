#pragma once
// The loose board that only the cube head carries. Laid over a floor hole it covers it. Where it
// lies is saved through SaveHelper21.BoardParentIndex, since the board's own fields are not.

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class Sprite;
} // namespace engine

namespace location2
{

class FloorHole;
class SaveHelper21;

class Deck : public InventoryOnFloorObject
{
    ENGINE_CLASS(Deck, InventoryOnFloorObject)

public:
    static constexpr const char* _take_standing = "Location 2_3 - 00 - surf_GRAB_in";
    static constexpr const char* _take_lying = "Location 2_3 - 00 - surf_GRAB_in_2";

    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    void PutOnFloor(HandObjectPlaceLightup* place) override;

    void CheckoutSave();
    void Reset();

    std::shared_ptr<engine::Sprite> BoardUpSprite;
    std::shared_ptr<engine::Sprite> BoardDownSprite;
    engine::Handle<engine::Transform> InitialPos;
    engine::Handle<HandObjectPlaceLightup> RegularPlace;
    engine::Handle<engine::Collider2D> UpCollider;
    engine::Handle<engine::Collider2D> DownCollider;
    engine::Array<engine::Handle<engine::Transform>> Parents;
    engine::Array<engine::Handle<HandObjectPlaceLightup>> ParentsToCheck;
    engine::Array<engine::Handle<FloorHole>> FloorToSet;
    engine::Handle<SaveHelper21> Saves;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void SetSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void SetColliders(bool standing);

    engine::Handle<Edge> _startingEdge;
    float _startingEdgeT = 0.0f;
    bool _started = false;
};

} // namespace location2
