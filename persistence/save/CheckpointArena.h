#pragma once
// Storage for the many small records and boxed field values of one checkpoint. A checkpoint of a
// few hundred objects would otherwise allocate, and later free, several thousand small blocks one
// by one; here they are placed side by side in a few large blocks, which are freed together once
// nothing refers to any object in them. Every pointer handed out shares the ownership of the whole
// storage, so an object taken out of a snapshot stays valid as long as it is held.
//
// An object placed here must not hold a pointer into the same storage (it would keep itself
// alive): the checkpoint keeps its objects, its components and their values in three of them.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Value.h"

class CheckpointArena
{
public:
    CheckpointArena();

    // A new T placed in the storage, owned with it.
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args)
    {
        return std::shared_ptr<T>(_storage, Place<T>(std::forward<Args>(args)...));
    }

    // The field's current value as `field.Get(self)` boxes it, the box placed here for numbers,
    // bools, chars, strings, enumerations and the common arrays and lists (whose box holds the shared
    // list itself, as the field's does); other types are boxed by the field.
    engine::Value Capture(const engine::FieldInfo& field, const void* self);
    // The same with the field's way of copying looked up beforehand (CopyFor), once per field.
    using Copy = engine::Value (*)(CheckpointArena& arena, const engine::FieldInfo& field, const void* at);
    static Copy CopyFor(const engine::FieldInfo& field);
    engine::Value Capture(const engine::FieldInfo& field, Copy copy, const void* self)
    {
        return copy ? copy(*this, field, field.Address(self)) : field.Get(self);
    }

    // Bytes taken in the storage so far (objects and their bookkeeping).
    size_t BytesUsed() const;

private:
    class Storage;

    void* Allocate(size_t size, size_t align);
    void Register(void* object, void (*destroy)(void*));

    template <class T, class... Args>
    T* Place(Args&&... args)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t), "an over-aligned type");
        void (*destroy)(void*) = nullptr;
        if constexpr (!std::is_trivially_destructible_v<T>)
            destroy = [](void* at) { static_cast<T*>(at)->~T(); };
        void* at = Allocate(sizeof(T), alignof(T));
        T* object = ::new (at) T(std::forward<Args>(args)...);
        // Registered once built, so a constructor that throws leaves nothing to destroy.
        if (destroy)
            Register(object, destroy);
        return object;
    }

    template <class T>
    static engine::Value CopyOf(CheckpointArena& arena, const engine::FieldInfo& field, const void* at);
    template <size_t Bytes>
    static engine::Value CopyBytes(CheckpointArena& arena, const engine::FieldInfo& field, const void* at);

    std::shared_ptr<Storage> _storage;
};
