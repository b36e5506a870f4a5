/*
 * Ties the pot to the cage through the pot's own destroy callback, so the cage hides its copy
 * whenever that callback fires, not just after OnUse.
 */
#include "locations/location3/Pot.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "locations/location3/Location3Calls.h"
#include "locations/location3/MonsterCage.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Pot, "InteractableObjects.Location3.Pot")
{
    builder.Field("Cage", &Pot::Cage).DontSave();
    builder.Field("SoundHelper", &Pot::SoundHelper).DontSave();
}

void Pot::Start()
{
    InventoryOnFloorObject::Start();
    // The callback holds a handle instead of a bare pointer, and does nothing if the pot can no
    // longer be resolved.
    engine::Handle<Pot> self(this);
    _destroyToken = OnDestroyCallback.Add([self] {
        Pot* pot = self.Get();
        if (!pot)
            return;
        pot->OnDestroyCallback.Remove(pot->_destroyToken);
        if (MonsterCage* cage = pot->Cage.Get())
            cage->HidePot();
    });
}

void Pot::OnUse()
{
    Sound(SoundHelper.Get(), ByForm("take_pot"));
    InventoryOnFloorObject::OnUse();
}

} // namespace InteractableObjects::Location3
