/*
 * Links a ticket pickup to the suit and the counter: when OnDestroyCallback fires, HideTicket and
 * then AddTicket run on whichever of the two still exists. OnUse only chooses a sound before the
 * base class does the rest.
 */
#include "locations/location3/Ticket31.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "locations/location3/Location3Calls.h"
#include "locations/location3/Scafandr.h"
#include "locations/location3/TicketsCounter.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Ticket31, "InteractableObjects.Location3.Ticket31")
{
    builder.Field("Scafandr", &Ticket31::Scafandr).DontSave();
    builder.Field("TicketsCounter", &Ticket31::TicketsCounter).DontSave();
    builder.Field("SoundHelper", &Ticket31::SoundHelper).DontSave();
}

void Ticket31::Start()
{
    InventoryOnFloorObject::Start();
    engine::Handle<Ticket31> self(this);
    // Captures a handle, so a ticket that is already gone is skipped. Removing the registration
    // first keeps a repeated signal from counting one ticket twice.
    _destroyToken = OnDestroyCallback.Add([self] {
        Ticket31* t = self.Get();
        if (!t)
            return;
        t->OnDestroyCallback.Remove(t->_destroyToken);
        if (Location3::Scafandr* suit = t->Scafandr.Get())
            suit->HideTicket();
        if (Location3::TicketsCounter* counter = t->TicketsCounter.Get())
            counter->AddTicket();
    });
}

void Ticket31::OnUse()
{
    Sound(SoundHelper.Get(), CubeActive() ? "take_cube" : "take_girl");
    InventoryOnFloorObject::OnUse();
}

} // namespace InteractableObjects::Location3
