/*
 * Declares a floor pickup with its own start and use steps, linked to the automaton and a sound
 * helper.
 */
#pragma once
// The cloak that the automaton gives out.

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

namespace InteractableObjects::Location3
{

class Automaton;

class Wig : public InventoryOnFloorObject
{
    ENGINE_CLASS(Wig, InventoryOnFloorObject)

public:
    void Start() override;
    void OnUse() override;

    // Full qualification keeps the type distinct from the member of the same name.
    engine::Handle<::InteractableObjects::Location3::Automaton> Automaton;
    engine::Handle<SoundHelperObject> AutoSound;

private:
    engine::Event<>::Token _destroyToken = 0;
};

} // namespace InteractableObjects::Location3
