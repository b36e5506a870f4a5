/*
 * Handles the pickup of the key ring and remembers it across saves. Start() hooks HandleDestroy()
 * to the base class's destroy event; when that fires, the key is marked taken, unhooked, hidden on
 * the trader and made unclickable.
 */
#include "locations/location3/TradersKey.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location3/Location3Calls.h"
#include "locations/location3/Trader.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(TradersKey, "InteractableObjects.Location3.TradersKey")
{
    builder.Field("Trader", &TradersKey::Trader).DontSave();
    builder.Private("_taken", &TradersKey::_taken);
}

void TradersKey::Start()
{
    InventoryOnFloorObject::Start();
    engine::Handle<TradersKey> self(this);
    _destroyToken = OnDestroyCallback.Add([self] {
        if (TradersKey* k = self.Get())
            k->HandleDestroy();
    });
    // _taken is saved, so a key taken before a restore comes back with its collider off.
    if (_taken)
        Enable(GetComponent<engine::Collider2D>(), false);
}

void TradersKey::OnUse()
{
    // The trader handle may be empty; the sound call then gets a null helper.
    Location3::Trader* trader = Trader.Get();
    Sound(trader ? trader->SoundHelper.Get() : nullptr, ByForm("take_keys"));
    InventoryOnFloorObject::OnUse();
}

void TradersKey::HandleDestroy()
{
    _taken = true;
    OnDestroyCallback.Remove(_destroyToken);
    if (Location3::Trader* trader = Trader.Get())
        trader->HideKey();
    Enable(GetComponent<engine::Collider2D>(), false);
}

} // namespace InteractableObjects::Location3
