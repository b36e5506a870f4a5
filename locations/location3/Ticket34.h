/*
 * Declares a floor pickup that overrides only Start and reaches the objects it works with through
 * handles.
 */
#pragma once
// The ticket on the show's flag.

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
// Forward declarations are enough, since the class names these types only as handle parameters.
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class SceneController;
class TicketsCounter;

class Ticket34 : public InventoryOnFloorObject
{
    ENGINE_CLASS(Ticket34, InventoryOnFloorObject)

public:
    void Start() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> Collider;
    // Fully qualified because the field has the same name as its type.
    engine::Handle<::InteractableObjects::Location3::SceneController> SceneController;
    engine::Handle<::InteractableObjects::Location3::TicketsCounter> TicketsCounter;

private:
    engine::Handle<engine::GameObject> _go;
    engine::Event<>::Token _destroyToken = 0;
};

} // namespace InteractableObjects::Location3
