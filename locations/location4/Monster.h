#pragma once
// The monster held by three ropes: when the third part is freed it hands out its item.

#include "core/inventory/InventoryObject.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location4
{

class Monster : public engine::Behaviour
{
    ENGINE_CLASS(Monster, engine::Behaviour)

public:
    // One more part has been freed.
    void OnPartFreed();

    InventoryObjectRef ObjectToAdd;
    engine::Handle<engine::GameObject> Alarm;

    int PartsFreed() const { return _partsFreed; }

private:
    int _partsFreed = 0;
};

} // namespace location4
