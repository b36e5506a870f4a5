#pragma once
// The trader's key ring: taking it removes the ring from his skeleton; it opens the dog's cage.

#include "engine/object/HandleType.h"
#include "core/inventory/InventoryOnFloorObject.h"

namespace InteractableObjects::Location3
{

class Trader;

class TradersKey : public InventoryOnFloorObject
{
    ENGINE_CLASS(TradersKey, InventoryOnFloorObject)

public:
    void Start() override;
    void OnUse() override;
    bool Taken() const { return _taken; }

    engine::Handle<::InteractableObjects::Location3::Trader> Trader;

private:
    void HandleDestroy();

    bool _taken = false;
    engine::Event<>::Token _destroyToken = 0;
};

} // namespace InteractableObjects::Location3
