/*
 * Opens the suit when a magnet is dropped on it and restores the opened look after a load.
 * OnDropReached uses up the magnet, sets _open and saves at once, then leaves the visible part to
 * two listeners on the player's skeleton. An event inside the player's animation starts the
 * opening, and the end of that animation swaps the colliders. Start needs no listeners: it redraws
 * the suit from the saved flags.
 */
#include "locations/location3/Scafandr.h"

#include "core/audio/SoundHelperObject.h"
#include "core/interaction/CharacterUtils.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Scafandr, "InteractableObjects.Location3.Scafandr")
{
    builder.Field("TicketAnimator", &Scafandr::TicketAnimator).DontSave();
    builder.Field("Animator", &Scafandr::Animator).DontSave();
    builder.Field("Collider", &Scafandr::Collider).DontSave();
    builder.Field("TicketCollider", &Scafandr::TicketCollider).DontSave();
    builder.Field("Ticket", &Scafandr::Ticket).DontSave();
    builder.Field("Bowl", &Scafandr::Bowl).DontSave();
    builder.Field("SoundHelper", &Scafandr::SoundHelper).DontSave();
    builder.Field("BowlTaken", &Scafandr::BowlTaken);
    builder.Private("_ticketTaken", &Scafandr::_ticketTaken);
    builder.Private("_open", &Scafandr::_open);
}

namespace
{
engine::GameObject* ObjectOf(engine::Component* c) { return c ? c->GetGameObject() : nullptr; }
} // namespace

void Scafandr::Start()
{
    InteractableObject::Start();
    // Opening switches the ticket objects on and HideTicket switches them off, so this block has
    // to come first. With both flags set, the other order would show a ticket that was already
    // taken.
    if (_open)
    {
        Enable(Collider.Get(), false);
        SetActive(Ticket.Get(), true);
        PlayAtEnd(Animator.Get(), 0, "02 - open");
        SetActive(ObjectOf(TicketAnimator.Get()), true);
        PlayAtEnd(TicketAnimator.Get(), 0, "02 - open");
    }
    if (_ticketTaken)
        HideTicket();
    if (BowlTaken)
        SetActive(Bowl.Get(), false);
}

// Uses track 1 because the hatch animation sits on track 0, so a flicker does not replace the
// opened pose.
void Scafandr::PlayElectro() { Play(Animator.Get(), 1, "03 - samuraj near", false, 0.0f); }

void Scafandr::HideTicket()
{
    _ticketTaken = true;
    SetActive(Ticket.Get(), false);
    SetActive(ObjectOf(TicketAnimator.Get()), false);
    HideSlot(Animator.Get(), "ticket");
}

bool Scafandr::OnDropObject(InventoryObjectRef item)
{
    // A null item gives false here. The flag is set before the base handler runs, so that handler
    // sees the value for this item.
    DropActive = item && item->Key == "Magnet";
    return InteractableObject::OnDropObject(item);
}

void Scafandr::OnDropReached(InventoryObjectRef item)
{
    if (!item || item->Key != "Magnet")
    {
        InteractableObject::OnDropReached(item);
        return;
    }
    item->Destroy();
    _open = true;
    // Taken before the suit opens, so a load after the magnet went in shows it open.
    Checkpoint();
    Call("magnet_action", true);
    Sound(SoundHelper.Get(), ByForm("open"));
    _done.Listen(Body(), SkeletonListener::Kind::Complete, this,
                 [](Scafandr& suit, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                     // The key passed to Call is looked up in the character dictionary, so the
                     // finished animation has to be compared with the looked-up name, not with the
                     // key.
                     if (!e || !suit._done.Active() ||
                         e->AnimationName() != CharacterUtils::GetValueFromDictionary("magnet_action"))
                         return;
                     Enable(suit.Collider.Get(), false);
                     SetActive(ObjectOf(suit.TicketCollider.Get()), true);
                     suit._done.Remove();
                 });
    _luk.Listen(Body(), SkeletonListener::Kind::Event, this,
                [](Scafandr& suit, engine::TrackEntry*, const engine::SkeletonEvent* ev) {
                    // The body's animations can raise other events, so anything but "luk" is
                    // passed over. Removing the listener afterwards keeps the hatch from opening
                    // twice.
                    if (!ev || ev->Name() != "luk" || !suit._luk.Active())
                        return;
                    Play(suit.Animator.Get(), 0, "02 - open", false, 0.0f);
                    SetActive(ObjectOf(suit.TicketAnimator.Get()), true);
                    Play(suit.TicketAnimator.Get(), 0, "02 - open", false, 0.0f);
                    suit._luk.Remove();
                });
}

} // namespace InteractableObjects::Location3
