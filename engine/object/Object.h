#pragma once
// Base of everything that lives in a scene (objects and their components). Every live Object has a
// slot in a global table; Handle<T> names a slot and its generation, so a handle to a destroyed
// object reads as no object instead of dangling.

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

class Object;

namespace detail
{
struct ObjectSlot
{
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The slot table's storage as Object.cpp keeps it, so a handle's look-up is inline: it runs for
// every handle read, many times a frame.
inline ObjectSlot* objectSlots = nullptr;
inline uint32_t objectSlotCount = 0;
} // namespace detail

class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return _slot; }
    uint32_t SlotGeneration() const { return _generation; }
    // Unique for the run; never reused.
    uint64_t InstanceId() const { return _instanceId; }

    // True once Destroy has been asked for; the object itself goes at the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }

    // Looks a slot up; null when the object is gone. Slot 0 never holds an object, so a default
    // handle reads as null.
    static Object* Lookup(uint32_t slot, uint32_t generation)
    {
        if (slot >= detail::objectSlotCount)
            return nullptr;
        const detail::ObjectSlot& s = detail::objectSlots[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount();

protected:
    friend class Engine;
    friend class GameObject;
    friend class Scene;
    bool _destroyPending = false;

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    uint64_t _instanceId = 0;
};

} // namespace engine
