#include "engine/object/Object.h"

namespace engine
{
namespace
{
using Slot = detail::ObjectSlot;

struct SlotTable
{
    SlotTable() { Publish(); }
    // Objects that outlive the table (static ones, at exit) then read every handle as null.
    ~SlotTable()
    {
        detail::objectSlots = nullptr;
        detail::objectSlotCount = 0;
    }
    void Publish()
    {
        detail::objectSlots = slots.data();
        detail::objectSlotCount = static_cast<uint32_t>(slots.size());
    }

    // Slot 0 is never used, so a default handle is null.
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    uint64_t nextInstanceId = 1;
};

SlotTable& Table()
{
    static SlotTable table;
    return table;
}
} // namespace

Object::Object()
{
    SlotTable& t = Table();
    if (!t.freeSlots.empty())
    {
        _slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    else
    {
        _slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        t.Publish();
    }
    t.slots[_slot].object = this;
    _generation = t.slots[_slot].generation;
    _instanceId = t.nextInstanceId++;
    ++t.live;
}

Object::~Object()
{
    SlotTable& t = Table();
    Slot& s = t.slots[_slot];
    s.object = nullptr;
    ++s.generation;
    t.freeSlots.push_back(_slot);
    --t.live;
}

size_t Object::LiveCount() { return Table().live; }

} // namespace engine
