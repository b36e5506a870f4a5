#pragma once
// The mannequin that wears the cloak; with the insect's aquarium beside it, it scares the guard.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class HandObjectPlaceLightup;
class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class Aquarium;

class Maneken : public InteractableObject
{
    ENGINE_CLASS(Maneken, InteractableObject)

public:
    void Start() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;
    void PutAqua();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<HandObjectPlaceLightup> Place;
    engine::Handle<::InteractableObjects::Location3::Aquarium> Aquarium;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool Wig = false;

private:
    engine::Handle<engine::Collider2D> _collider;
    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3
