#pragma once
// The totem's slot for the fragment, filled and emptied at once from a climbable structure.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class AnMovementMainObject;
namespace engine
{
class Collider2D;
class SpriteRenderer;
} // namespace engine

namespace InteractableObjects::Location5
{

class TotemInsert : public InteractableObject
{
    ENGINE_CLASS(TotemInsert, InteractableObject)

public:
    void Start() override;
    void Update() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnMouseClick() override;
    bool Filled() const { return _insertedObject != nullptr; }

    engine::Handle<AnMovementMainObject> ObjectToObserv;
    int IndexUp = 0;
    int IndexDown = 0;
    engine::Handle<engine::SpriteRenderer> Repr;
    engine::Handle<engine::Collider2D> ColliderToWorkWith;

private:
    bool PlayerThere() const;

    InventoryObjectRef _insertedObject;
};

} // namespace InteractableObjects::Location5
