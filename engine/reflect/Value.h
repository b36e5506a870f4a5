#pragma once
// A boxed value of any reflected type. Shared (reference) types box their handle, so a Value taken
// from a field that holds a list refers to that very list.

#include <memory>
#include <utility>

#include "engine/reflect/TypeInfo.h"

namespace engine
{

class Value
{
public:
    Value() = default;

    template <class T>
    static Value From(T v)
    {
        Value out;
        out._type = &TypeOf<T>();
        out._box = std::make_shared<T>(std::move(v));
        return out;
    }

    // A value of `type` boxing an existing object (used by type descriptors).
    static Value Box(const TypeInfo& type, std::shared_ptr<void> box)
    {
        Value out;
        out._type = &type;
        out._box = std::move(box);
        return out;
    }

    const TypeInfo* Type() const { return _type; }
    bool HasValue() const { return _type != nullptr; }
    // True for an untyped value and for a typed reference whose target is null.
    bool IsNull() const;

    template <class T>
    bool Is() const
    {
        return _type == &TypeOf<T>();
    }
    template <class T>
    const T* As() const
    {
        return Is<T>() ? static_cast<const T*>(_box.get()) : nullptr;
    }
    template <class T>
    T* AsMutable() const
    {
        return Is<T>() ? static_cast<T*>(_box.get()) : nullptr;
    }
    template <class T>
    T Get(T fallback = T{}) const
    {
        const T* p = As<T>();
        return p ? *p : fallback;
    }

    const void* Raw() const { return _box.get(); }
    void* RawMutable() const { return _box.get(); }

    const void* Identity() const { return _type ? _type->Identity(*this) : nullptr; }

    // Numeric view of any number, bool, char or enumeration; false when the value is none of them.
    bool ToDouble(double& out) const;
    bool ToInt64(int64_t& out) const;

private:
    const TypeInfo* _type = nullptr;
    std::shared_ptr<void> _box;
};

// How values of one C++ type are read from and written to where they are stored (a field's member,
// a list's element), so that callers need not know the type to reach a value in place.
struct ValueAccess
{
    // A boxed copy of the value at `at`.
    Value (*load)(const void* at);
    // Assigns `v` to the value at `at`; false (and nothing changed) when `v` is of another type.
    bool (*store)(void* at, const Value& v);
};

namespace detail
{
template <class T>
Value LoadAt(const void* at)
{
    return Value::From<T>(*static_cast<const T*>(at));
}
template <class T>
bool StoreAt(void* at, const Value& v)
{
    const T* p = v.As<T>();
    if (!p)
        return false;
    *static_cast<T*>(at) = *p;
    return true;
}
} // namespace detail

// One per type, shared by every field and element of that type.
template <class T>
inline constexpr ValueAccess kValueAccess{&detail::LoadAt<T>, &detail::StoreAt<T>};

// The same value converted to `target` where that is a plain widening or a numeric change that
// keeps the number (int to float, enum to int...). Returns an empty Value when no conversion applies.
Value ConvertValue(const Value& v, const TypeInfo& target);

} // namespace engine
