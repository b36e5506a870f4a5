/*
 * Declares a floor pickup that reaches its partners through handles and reacts to its own
 * destruction.
 */
#pragma once
// The ticket in the diving suit's hatch.

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

namespace InteractableObjects::Location3
{

class Scafandr;
class TicketsCounter;

class Ticket31 : public InventoryOnFloorObject
{
    ENGINE_CLASS(Ticket31, InventoryOnFloorObject)

public:
    void Start() override;
    void OnUse() override;

    // Spelled out from the global namespace because the field shares its class's name, which would
    // otherwise be ambiguous here.
    engine::Handle<::InteractableObjects::Location3::Scafandr> Scafandr;
    engine::Handle<::InteractableObjects::Location3::TicketsCounter> TicketsCounter;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Event<>::Token _destroyToken = 0;
};

} // namespace InteractableObjects::Location3
