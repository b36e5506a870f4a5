#pragma once
// A slot for an ice block, filled and emptied from a climbable structure beside it, from one of
// its two places.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "core/inventory/ItemSpriteKeeper.h"
#include "engine/object/HandleType.h"

class AnMovementWithSteps;
class SoundHelperObject;
namespace engine
{
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace InteractableObjects::Location5
{

class IcePlace : public InteractableObject
{
    ENGINE_CLASS(IcePlace, InteractableObject)

public:
    void Awake() override;
    void Start() override;
    void OnMouseOn() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnMouseClick() override;
    bool Inserted() const { return _inserted; }

    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<AnMovementWithSteps> Movement;
    engine::Handle<engine::SpriteRenderer> Renderer;
    int UpPlace = 0;
    int DownPlace = 0;
    engine::Handle<engine::GameObject> Pos;
    InventoryObjectRef CurrentObject;

private:
    // The player stands still on the structure at one of the slot's two places.
    bool PlayerThere() const;
    void StartExchange(const std::string& key, bool insert);

    bool _inserted = false;
    std::string _currentAnimationID;
    ItemSpriteKeeper _sprites;
};

} // namespace InteractableObjects::Location5
