/*
 * Implements a shared, nullable list and the type descriptor through which reflection reads, edits
 * and builds one without knowing its element type. A List is a handle to a Data block holding the
 * items and a change counter, so copies share both. The methods that add or remove items go
 * through Check(), which logs and refuses when the handle is null. ListType unwraps a Value to a
 * List<T> and forwards to it, testing the type first because a Value may hold something else.
 */
#pragma once
// The generic list of the game code. Like the lists that save files describe, it is a shared,
// nullable reference: copying a List copies the reference, and a snapshot that takes a List field
// sees later changes to it until the snapshot is written.

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log/Log.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/Value.h"

namespace engine
{

namespace detail
{
void LogNullContainer(const char* what);
void LogIndexOutOfRange(const char* what, size_t index, size_t count);
} // namespace detail

template <class T>
class List
{
    static_assert(!std::is_same_v<T, bool>, "use Array<bool>: a list of bools has no element references");

public:
    // Makes a null list, not an empty one: Add() on it logs and drops the item, so call New()
    // first.
    List() = default;
    List(std::nullptr_t) {}
    static List New() { return List(std::make_shared<Data>()); }
    static List New(std::initializer_list<T> items)
    {
        List l = New();
        l._data->items.assign(items.begin(), items.end());
        return l;
    }
    static List FromVector(std::vector<T> items)
    {
        List l = New();
        l._data->items = std::move(items);
        return l;
    }

    bool IsNull() const { return !_data; }
    explicit operator bool() const { return _data != nullptr; }
    const void* Identity() const { return _data.get(); }

    size_t Count() const { return _data ? _data->items.size() : 0; }
    bool Empty() const { return Count() == 0; }
    // Out-of-range access logs an error and yields a scratch element, so bad data cannot crash a frame.
    T& operator[](size_t i)
    {
        // A negative index turned into size_t is huge, so this one test catches it too.
        if (!_data || i >= _data->items.size())
            return Scratch(i);
        return _data->items[i];
    }
    const T& operator[](size_t i) const { return const_cast<List&>(*this)[i]; }

    void Add(T item)
    {
        if (Check())
        {
            _data->items.push_back(std::move(item));
            ++_data->version;
        }
    }
    void Insert(size_t i, T item)
    {
        if (Check())
        {
            // Past the end means append: with 3 items, index 10 becomes 3.
            i = std::min(i, _data->items.size());
            _data->items.insert(_data->items.begin() + static_cast<std::ptrdiff_t>(i), std::move(item));
            ++_data->version;
        }
    }
    bool Remove(const T& item)
    {
        if (!Check())
            return false;
        auto it = std::find(_data->items.begin(), _data->items.end(), item);
        if (it == _data->items.end())
            return false;
        _data->items.erase(it);
        ++_data->version;
        return true;
    }
    void RemoveAt(size_t i)
    {
        if (!Check())
            return;
        if (i >= _data->items.size())
        {
            detail::LogIndexOutOfRange("List", i, _data->items.size());
            return;
        }
        _data->items.erase(_data->items.begin() + static_cast<std::ptrdiff_t>(i));
        ++_data->version;
    }
    void Clear()
    {
        if (Check())
        {
            _data->items.clear();
            ++_data->version;
        }
    }
    bool Contains(const T& item) const
    {
        return _data && std::find(_data->items.begin(), _data->items.end(), item) != _data->items.end();
    }
    int IndexOf(const T& item) const
    {
        if (!_data)
            return -1;
        auto it = std::find(_data->items.begin(), _data->items.end(), item);
        return it == _data->items.end() ? -1 : static_cast<int>(it - _data->items.begin());
    }
    // The change counter that the list's saved form carries.
    int Version() const { return _data ? _data->version : 0; }
    // Puts back the counter a save file carried.
    void SetVersion(int version)
    {
        // Call this after filling the list, because Add() raises the counter: three items added to
        // a new list leave it at 3.
        if (_data)
            _data->version = version;
    }

    // Changes made through this vector do not raise the version. For a null list it is a
    // per-thread throwaway that the next such call clears, so items put there are lost.
    std::vector<T>& Items() { return _data ? _data->items : EmptyVector(); }
    const std::vector<T>& Items() const { return _data ? _data->items : EmptyVector(); }
    // On a null list both ends come from that same empty vector, so a range-for runs zero times.
    auto begin() { return Items().begin(); }
    auto end() { return Items().end(); }
    auto begin() const { return Items().begin(); }
    auto end() const { return Items().end(); }

    // Same list (identity), as reference types compare.
    bool operator==(const List& o) const { return _data == o._data; }

private:
    struct Data
    {
        std::vector<T> items;
        // Kept beside the items so that all handles to the list see one counter.
        int version = 0;
    };
    explicit List(std::shared_ptr<Data> d) : _data(std::move(d)) {}

    bool Check() const
    {
        if (!_data)
            detail::LogNullContainer("List");
        return _data != nullptr;
    }
    T& Scratch(size_t i)
    {
        if (!_data)
            detail::LogNullContainer("List");
        else
            detail::LogIndexOutOfRange("List", i, _data->items.size());
        static thread_local T scratch{};
        // Reset on each use, so a value written through an earlier bad access does not show up in
        // the next. The object is shared within the thread, so do not keep the reference.
        scratch = T{};
        return scratch;
    }
    static std::vector<T>& EmptyVector()
    {
        static thread_local std::vector<T> empty;
        empty.clear();
        return empty;
    }

    std::shared_ptr<Data> _data;
};

// What the save codec needs of any list type besides element access: its change counter.
class ListTypeBase : public TypeInfo
{
public:
    // The name is left empty because it depends on the element type; ListType builds it in
    // ComputeName().
    ListTypeBase() : TypeInfo(TypeKind::List, "") {}
    virtual int Version(const Value& v) const = 0;
    virtual void SetVersion(const Value& v, int version) const = 0;
};

template <class T>
class ListType final : public ListTypeBase
{
public:
    int Version(const Value& v) const override
    {
        const List<T>* l = v.As<List<T>>();
        return l ? l->Version() : 0;
    }
    void SetVersion(const Value& v, int version) const override
    {
        // Reaches the shared data, so the counter changes for all handles to this list even though
        // v is const.
        if (List<T>* l = v.AsMutable<List<T>>())
            l->SetVersion(version);
    }
    std::string ComputeName() const override { return "List<" + TypeOf<T>().Name() + ">"; }
    const TypeInfo& ElementType() const override { return TypeOf<T>(); }
    Value Default() const override { return Value::From<List<T>>({}); }
    const void* Identity(const Value& v) const override
    {
        const List<T>* l = v.As<List<T>>();
        return l ? l->Identity() : nullptr;
    }
    bool IsNullValue(const Value& v) const override { return Identity(v) == nullptr; }
    size_t Count(const Value& v) const override
    {
        const List<T>* l = v.As<List<T>>();
        return l ? l->Count() : 0;
    }
    const void* IdentityAt(const void* at) const override { return static_cast<const List<T>*>(at)->Identity(); }
    Value ElementAt(const Value& v, size_t i) const override
    {
        const List<T>* l = v.As<List<T>>();
        // Tested here so that a bad index gives an empty Value instead of the logged scratch
        // element of operator[].
        if (!l || i >= l->Count())
            return {};
        return Value::From<T>((*l)[i]);
    }
    const void* ElementAddress(const Value& v, size_t i) const override
    {
        const List<T>* l = v.As<List<T>>();
        if (!l || i >= l->Count())
            return nullptr;
        // Points into the vector, so adding or removing items can invalidate it.
        return &l->Items()[i];
    }
    const ValueAccess* ElementAccess() const override { return &kValueAccess<T>; }
    bool SetElement(const Value& v, size_t i, const Value& element) const override
    {
        List<T>* l = v.AsMutable<List<T>>();
        // The element must already be a T; nothing is converted, and a mismatch returns false with
        // the list unchanged.
        const T* e = element.As<T>();
        if (!l || !e || i >= l->Count())
            return false;
        (*l)[i] = *e;
        return true;
    }
    Value NewSequence(const std::vector<size_t>& lengths) const override
    {
        List<T> l = List<T>::New();
        // Only the first length counts, as a list has one dimension. Resizing through Items()
        // leaves the version at 0, whereas FromJson() adds items one by one and ends at their
        // number.
        l.Items().resize(lengths.empty() ? 0 : lengths[0]);
        return Value::From<List<T>>(l);
    }
    Value FromJson(const nlohmann::json& data, DataContext& context) const override
    {
        // JSON null gives a null list, while [] gives a list that exists and is empty.
        if (data.is_null())
            return Default();
        if (!data.is_array())
        {
            context.Error(Str("expected an array for ", Name(), ", found ", data.dump()));
            return Default();
        }
        List<T> l = List<T>::New();
        for (const auto& item : data)
        {
            Value v = TypeOf<T>().FromJson(item, context);
            const T* e = v.As<T>();
            // An item that yields no T still takes its place as T{}, so later items keep their
            // index: three entries give three elements.
            l.Add(e ? *e : T{});
        }
        return Value::From<List<T>>(l);
    }
};

template <class T>
struct TypeOfImpl<List<T>>
{
    static const TypeInfo& Get()
    {
        // One instance per T, so types can be compared by address, as FieldInfo::Set does.
        static ListType<T> type;
        return type;
    }
};

} // namespace engine
