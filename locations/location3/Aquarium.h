#pragma once
// The aquarium that the cube carries between four places: filled with jam under the barrel, taken
// by the insect at place 2, and, with the insect inside, set by the cloaked mannequin to scare the
// guard away.

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class SpriteRenderer;
} // namespace engine

namespace InteractableObjects::Location3
{

class Guardian;
class JamBarrel;
class Komar;
class Maneken;
class SaveHelper32;

class Aquarium : public InventoryOnFloorObject
{
    ENGINE_CLASS(Aquarium, InventoryOnFloorObject)

public:
    Aquarium();
    void Start() override;
    void OnMouseClick() override;
    void OnMouseOn() override;
    void OnUse() override;
    void OnInHands() override;
    void PutOnFloor(HandObjectPlaceLightup* place) override;
    void PlaySound() override {}

    void AddJam() { HasJam = true; }
    void AddInsect();
    void CheckForFear();
    // The take sound from each place.
    static const char* TakeSound(int placeIndex);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<::InteractableObjects::Location3::Maneken> Maneken;
    engine::Handle<::InteractableObjects::Location3::Guardian> Guardian;
    engine::Handle<JamBarrel> Barrel;
    engine::Handle<::InteractableObjects::Location3::Komar> Komar;
    engine::Handle<SaveHelper32> SaveHelper;
    engine::Handle<engine::SpriteRenderer> JamSprite;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<VerticeMovementMap> Map1;
    engine::Handle<VerticeMovementMap> Map2;
    engine::Array<engine::Handle<HandObjectPlaceLightup>> PlacesForCheck;
    int PlaceIndex = 0;
    bool HasInsect = false;
    bool HasJam = false;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void ShowInsect();
};

} // namespace InteractableObjects::Location3
