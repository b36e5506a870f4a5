#include "persistence/save/CheckpointArena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/NumberCast.h"
#include "engine/reflect/PrimitiveTypes.h"

class CheckpointArena::Storage
{
public:
    Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    ~Storage()
    {
        // Last built, first destroyed, as separately owned objects released in order would be.
        for (Cleanup* c = _cleanups; c; c = c->previous)
            c->destroy(c->object);
        while (_chunks)
        {
            Chunk* next = _chunks->next;
            ::operator delete(_chunks);
            _chunks = next;
        }
    }

    void* Allocate(size_t size, size_t align)
    {
        auto cursor = reinterpret_cast<uintptr_t>(_cursor);
        uintptr_t at = (cursor + (align - 1)) & ~(uintptr_t(align) - 1);
        if (!_cursor || at + size > reinterpret_cast<uintptr_t>(_end))
        {
            NewChunk(size + align);
            cursor = reinterpret_cast<uintptr_t>(_cursor);
            at = (cursor + (align - 1)) & ~(uintptr_t(align) - 1);
        }
        _used += at + size - cursor;
        _cursor = reinterpret_cast<std::byte*>(at + size);
        return reinterpret_cast<void*>(at);
    }

    void Register(void* object, void (*destroy)(void*))
    {
        auto* c = ::new (Allocate(sizeof(Cleanup), alignof(Cleanup))) Cleanup{_cleanups, destroy, object};
        _cleanups = c;
    }

    size_t Used() const { return _used; }

private:
    // Blocks grow from a size that suits a single record to one that holds a hundred or so, and stay
    // under the size whose release has the allocator sweep all its small free blocks.
    static constexpr size_t kFirstChunk = 1024;
    static constexpr size_t kLargestChunk = 32 * 1024;

    struct alignas(std::max_align_t) Chunk
    {
        Chunk* next;
    };
    struct Cleanup
    {
        Cleanup* previous;
        void (*destroy)(void*);
        void* object;
    };

    void NewChunk(size_t atLeast)
    {
        const size_t bytes = std::max(_nextChunk, atLeast);
        auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + bytes));
        chunk->next = _chunks;
        _chunks = chunk;
        _cursor = reinterpret_cast<std::byte*>(chunk + 1);
        _end = _cursor + bytes;
        _nextChunk = std::min(_nextChunk * 2, kLargestChunk);
    }

    Chunk* _chunks = nullptr;
    std::byte* _cursor = nullptr;
    std::byte* _end = nullptr;
    Cleanup* _cleanups = nullptr;
    size_t _nextChunk = kFirstChunk;
    size_t _used = 0;
};

CheckpointArena::CheckpointArena() : _storage(std::make_shared<Storage>()) {}

void* CheckpointArena::Allocate(size_t size, size_t align)
{
    return _storage->Allocate(size, align);
}

void CheckpointArena::Register(void* object, void (*destroy)(void*))
{
    _storage->Register(object, destroy);
}

size_t CheckpointArena::BytesUsed() const
{
    return _storage->Used();
}

template <class T>
engine::Value CheckpointArena::CopyOf(CheckpointArena& arena, const engine::FieldInfo&, const void* at)
{
    T* copy = arena.Place<T>(*static_cast<const T*>(at));
    return engine::Value::Box(engine::TypeOf<T>(), std::shared_ptr<void>(arena._storage, copy));
}

// An enumeration is its underlying number: its bytes copied are the value.
template <size_t Bytes>
engine::Value CheckpointArena::CopyBytes(CheckpointArena& arena, const engine::FieldInfo& field, const void* at)
{
    void* box = arena.Allocate(Bytes, Bytes);
    std::memcpy(box, at, Bytes);
    return engine::Value::Box(*field.type, std::shared_ptr<void>(arena._storage, box));
}

CheckpointArena::Copy CheckpointArena::CopyFor(const engine::FieldInfo& field)
{
    const engine::ValueAccess* values = field.values;
    // The member's C++ type is known by its access functions, which are one per type: the copy of
    // the first of the given types that is the member's.
    auto copyOf = [values]<class... T>(std::type_identity<T>...) -> Copy {
        Copy copy = nullptr;
        ((copy = copy ? copy : values == &engine::kValueAccess<T> ? &CopyOf<T> : nullptr), ...);
        return copy;
    };
    using std::type_identity;
    switch (field.type->Kind())
    {
    case engine::TypeKind::String:
        return copyOf(type_identity<std::string>{}, type_identity<std::optional<std::string>>{});
    // The sequences saved fields hold most: the copy is the shared reference, as the field's own box.
    case engine::TypeKind::Array:
        return copyOf(type_identity<engine::Array<std::string>>{}, type_identity<engine::Array<bool>>{},
                      type_identity<engine::Array<int32_t>>{}, type_identity<engine::Array<float>>{});
    case engine::TypeKind::List:
        return copyOf(type_identity<engine::List<std::string>>{}, type_identity<engine::List<int32_t>>{});
    case engine::TypeKind::Enum:
        switch (static_cast<const engine::EnumTypeBase&>(*field.type).ByteSize())
        {
        case 1: return &CopyBytes<1>;
        case 2: return &CopyBytes<2>;
        case 4: return &CopyBytes<4>;
        case 8: return &CopyBytes<8>;
        default: return nullptr;
        }
    default: return engine::WithNumberType(field.type->Kind(), copyOf, Copy{nullptr});
    }
}

engine::Value CheckpointArena::Capture(const engine::FieldInfo& field, const void* self)
{
    return Capture(field, CopyFor(field), self);
}
