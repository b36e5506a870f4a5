#pragma once
// The wet animal by the dryer: it shivers in cold air, is dried by hot strong air, and then dries
// the wet ticket.

#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class TicketsCounter;

class WetAnimal : public InteractableObject
{
    ENGINE_CLASS(WetAnimal, InteractableObject)

public:
    void Start() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;
    void CheckoutTemp(int position);
    void Dry();
    bool Dried() const { return _dried; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    InventoryObjectRef ToAdd;
    engine::Handle<::InteractableObjects::Location3::TicketsCounter> TicketsCounter;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    bool _dried = false;
    bool _gotTicket = false;
    SkeletonListener _warm;
    SkeletonListener _player;
    SkeletonListener _starts;
};

} // namespace InteractableObjects::Location3
