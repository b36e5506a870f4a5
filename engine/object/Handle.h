#pragma once
// A non-owning reference to an Object that reads as null once the object is destroyed.

#include <cstddef>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine
{

template <class T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object)
    {
        if (object)
        {
            const Object* o = object;
            _slot = o->SlotIndex();
            _generation = o->SlotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get()))
    {
    }

    T* Get() const
    {
        Object* o = Object::Lookup(_slot, _generation);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    void Reset() { _slot = _generation = 0; }

    // Whether this handle names `live`, an object known to be alive, without a table look-up.
    bool Names(const Object* live) const
    {
        return live && _slot == live->SlotIndex() && _generation == live->SlotGeneration();
    }

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// Checked downcast between handles: null when the object is not a U.
template <class U, class T>
Handle<U> HandleCast(const Handle<T>& h)
{
    return Handle<U>(dynamic_cast<U*>(h.Get()));
}

} // namespace engine
