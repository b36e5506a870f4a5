#include "engine/object/Object.h"

namespace engine
{
namespace
{
struct Slot
{
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable
{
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

Object* Object::Lookup(uint32_t slot, uint32_t generation)
{
    SlotTable& t = Table();
    if (slot == 0 || slot >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

} // namespace engine
