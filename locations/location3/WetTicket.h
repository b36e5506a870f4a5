/*
 * Declares a floor pickup that overrides the start and use steps of its base and holds handles to
 * its skeleton, collider, guard and sounds.
 */
#pragma once
// The wet ticket the frightened guard leaves behind.

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class Guardian;

class WetTicket : public InventoryOnFloorObject
{
    ENGINE_CLASS(WetTicket, InventoryOnFloorObject)

public:
    void Start() override;
    void OnUse() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> Collider;
    // The type is fully qualified because the member takes the class's own name in this scope.
    engine::Handle<::InteractableObjects::Location3::Guardian> Guardian;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Handle<engine::GameObject> _go;
    // Event removal needs this token to find the handler.
    engine::Event<>::Token _destroyToken = 0;
    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3
