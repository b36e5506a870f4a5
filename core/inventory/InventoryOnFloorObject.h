#pragma once
// An item lying in a scene. A small item is taken into the inventory after the body's take
// animation; a big item (its record's HandObject) is lifted by the cube head, carried, and set down
// at a place (HandObjectPlaceLightup). Location code derives its items from this class.

#include <string>

#include "core/character/PlayerCharacter.h"
#include "core/interaction/InteractableObject.h"
#include "engine/event/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine
{
class SpriteRenderer;
}
class HandObjectPlaceLightup;

class InventoryOnFloorObject : public InteractableObject
{
    ENGINE_CLASS(InventoryOnFloorObject, InteractableObject)

public:
    InventoryOnFloorObject();

    InventoryObjectRef InventoryObject;
    bool CanPick = true;
    PlayerState CanBeTakenBy = PlayerState::DontCare;
    engine::Handle<InventoryOnFloorObject> ToMakeFree;
    std::string IdleAnimation;
    std::string WalkAnimation;
    std::string TurnAnimation;
    std::string TakeAnimation;
    std::string DownAnimation;
    std::string ExtraDownAnimation;
    engine::Vector3 ScaleStandart = engine::Vector3::One();
    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    std::string ToInventoryCubehead;
    std::string ToInventoyGirl;
    std::string AudioUp;
    std::string AudioDown;
    bool NeedToSetEdge = false;
    int CurrentEgdeI = 0;
    float ToDestroyTimeIfGirl = 0.0f;
    float ToDestroyTimeIfCube = 0.0f;
    engine::Event<> OnTakeObject;
    engine::Handle<HandObjectPlaceLightup> ConnectedToPlace;
    // Raised once a taken item has joined the inventory, just before its lying object is hidden.
    engine::Event<> OnDestroyCallback;
    engine::Event<InventoryOnFloorObject*> ObjectWasPutOnFloorEvent;

    void OnUse() override;
    void Start() override;
    void OnMouseOn() override;
    void OnMouseClick() override;
    // The cube head starts setting this object down.
    virtual void GrabOutStarted() {}
    // The cube head's lift animation swaps the object into its hands.
    virtual void OnInHands();
    // A place sets this object down.
    virtual void PlaySound() {}
    // Sets the object down at `place`; without a place it stays where it is.
    virtual void PutOnFloor(HandObjectPlaceLightup* place);

    bool IsBig() const { return InventoryObject && InventoryObject->HandObject; }

private:
    engine::Routine JoinInventory(float delay);
    void SetColliderEnabled(bool on);
};
