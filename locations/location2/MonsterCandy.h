#pragma once
// The lollipop that the sleeping monster leaves; taken, it tells the monster.

#include "core/inventory/InventoryOnFloorObject.h"

namespace location2
{

class Monster;

class MonsterCandy : public InventoryOnFloorObject
{
    ENGINE_CLASS(MonsterCandy, InventoryOnFloorObject)

public:
    void OnUse() override;
    void Callback();

    engine::Handle<location2::Monster> Monster;

private:
    uint64_t _token = 0;
};

} // namespace location2
