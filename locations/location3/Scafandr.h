#pragma once
// The diving suit: the magnet opens its hatch and uncovers a ticket; it flickers as the samurai's
// magnet passes. It also keeps whether the bowl beside it was taken.

#include "core/interaction/InteractableObject.h"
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

class Scafandr : public InteractableObject
{
    ENGINE_CLASS(Scafandr, InteractableObject)

public:
    void Start() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;

    void PlayElectro();
    void HideTicket();
    bool Open() const { return _open; }
    bool TicketTaken() const { return _ticketTaken; }

    engine::Handle<engine::SkeletonAnimation> TicketAnimator;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<engine::Collider2D> TicketCollider;
    engine::Handle<engine::GameObject> Ticket;
    engine::Handle<engine::GameObject> Bowl;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool BowlTaken = false;

private:
    bool _ticketTaken = false;
    bool _open = false;
    SkeletonListener _luk;
    SkeletonListener _done;
};

} // namespace InteractableObjects::Location3
