/*
 * Gives game code a small handle to shared element storage, and gives the reflection system a
 * descriptor that works on such arrays through type-erased Values. Copies of an Array share one
 * Data block, so a write through one handle is seen through the others. Bad indexes and null
 * arrays are logged and answered with a scratch element. ArrayType builds on the handle to
 * inspect, fill, create and parse arrays, and TypeOfImpl supplies its single instance for each
 * element type and rank.
 */
#pragma once
// Arrays of the game code: shared, nullable references of fixed length, one- or two-dimensional,
// as saved fields hold them (bool[], int[], a 3 by 4 grid of bools).

#include <array>
#include <memory>
#include <span>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log/Log.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/List.h"
#include "engine/reflect/Value.h"

namespace engine
{

// Storage is allocated only in New and never resized, so element pointers and spans stay valid
// while some handle still holds the array.
template <class T, int RankN = 1>
class Array
{
    static_assert(RankN == 1 || RankN == 2, "arrays are one- or two-dimensional");

public:
    Array() = default;
    Array(std::nullptr_t) {}
    // Elements start value-initialised: numbers are 0 and bools false. New(0) gives an empty array
    // that is not null, unlike a default-constructed one.
    static Array New(size_t length)
        requires(RankN == 1)
    {
        Array a;
        a._data = std::make_shared<Data>();
        a._data->lengths = {length, 1};
        a._data->Allocate(length);
        return a;
    }
    static Array New(size_t rows, size_t columns)
        requires(RankN == 2)
    {
        Array a;
        a._data = std::make_shared<Data>();
        a._data->lengths = {rows, columns};
        a._data->Allocate(rows * columns);
        return a;
    }
    static Array Of(std::initializer_list<T> items)
        requires(RankN == 1)
    {
        Array a = New(items.size());
        std::copy(items.begin(), items.end(), a._data->items.get());
        return a;
    }

    bool IsNull() const { return !_data; }
    explicit operator bool() const { return _data != nullptr; }
    const void* Identity() const { return _data.get(); }

    // The total over both dimensions: a 3 by 4 array gives 12, while Length(0) is 3, Length(1) is
    // 4 and Length(2) is 0.
    size_t Length() const { return _data ? _data->count : 0; }
    size_t Length(int dimension) const { return _data && dimension < RankN ? _data->lengths[dimension] : 0; }

    T& operator[](size_t i)
        requires(RankN == 1)
    {
        return At(i);
    }
    const T& operator[](size_t i) const
        requires(RankN == 1)
    {
        // The cast lets both overloads share the checks in At, which does not change the handle;
        // the result is const again for the caller.
        return const_cast<Array&>(*this).At(i);
    }
    T& operator()(size_t row, size_t column)
        requires(RankN == 2)
    {
        // Each dimension is checked by itself, because in a 3 by 4 array (0, 5) would give flat
        // index 5, which is the valid element (1, 1). The logged index packs both numbers: (2, 7)
        // appears as 2007.
        if (_data && (row >= _data->lengths[0] || column >= _data->lengths[1]))
            return Scratch(row * 1000 + column);
        // Row 2, column 1 of a 3 by 4 array is 2 * 4 + 1 = 9. A null array has no lengths to read,
        // so it passes 0 and At reports the null.
        return At(_data ? row * _data->lengths[1] + column : 0);
    }
    // Row-major element access for both ranks (used by the save codec).
    T& At(size_t flatIndex)
    {
        if (!_data || flatIndex >= _data->count)
            return Scratch(flatIndex);
        return _data->items[flatIndex];
    }

    // Indexing the span is unchecked, so callers compare with Length first. A null array gives an
    // empty span.
    std::span<T> Items() { return _data ? std::span<T>(_data->items.get(), _data->count) : std::span<T>(); }
    std::span<const T> Items() const
    {
        return _data ? std::span<const T>(_data->items.get(), _data->count) : std::span<const T>();
    }
    // Both ends are nullptr for a null array, so a range-based for loop runs zero times and logs
    // nothing.
    T* begin() { return _data ? _data->items.get() : nullptr; }
    T* end() { return _data ? _data->items.get() + _data->count : nullptr; }
    const T* begin() const { return _data ? _data->items.get() : nullptr; }
    const T* end() const { return _data ? _data->items.get() + _data->count : nullptr; }

    // Compares identity, not contents: two arrays with equal elements differ unless they share
    // storage, and two null arrays are equal.
    bool operator==(const Array& o) const { return _data == o._data; }

private:
    // A plain T[] rather than a vector, so that bool elements are real bools.
    struct Data
    {
        std::array<size_t, 2> lengths{0, 1};
        std::unique_ptr<T[]> items;
        size_t count = 0;
        void Allocate(size_t n)
        {
            items = std::make_unique<T[]>(n);
            count = n;
        }
    };

    T& Scratch(size_t i)
    {
        if (!_data)
            detail::LogNullContainer("Array");
        else
            detail::LogIndexOutOfRange("Array", i, _data->count);
        // One element per thread for each Array instantiation. It is reset on each bad access, so
        // a value written to it does not show up in the next one; a reference from an earlier bad
        // access sees that reset.
        static thread_local T scratch{};
        scratch = T{};
        return scratch;
    }
    std::shared_ptr<Data> _data;
};

template <class T>
using Array2D = Array<T, 2>;

template <class T, int RankN>
class ArrayType final : public TypeInfo
{
public:
    ArrayType() : TypeInfo(TypeKind::Array, "") {}
    std::string ComputeName() const override { return TypeOf<T>().Name() + (RankN == 1 ? "[]" : "[,]"); }
    const TypeInfo& ElementType() const override { return TypeOf<T>(); }
    int Rank() const override { return RankN; }
    // The default is a null array, not an empty one.
    Value Default() const override { return Value::From<Array<T, RankN>>({}); }
    // A null array and a Value that holds another type both give nullptr, so IsNullValue is true
    // for either.
    const void* Identity(const Value& v) const override
    {
        const auto* a = v.As<Array<T, RankN>>();
        return a ? a->Identity() : nullptr;
    }
    bool IsNullValue(const Value& v) const override { return Identity(v) == nullptr; }
    size_t Count(const Value& v) const override
    {
        const auto* a = v.As<Array<T, RankN>>();
        return a ? a->Length() : 0;
    }
    std::vector<size_t> Lengths(const Value& v) const override
    {
        const auto* a = v.As<Array<T, RankN>>();
        if (!a)
            return {};
        if constexpr (RankN == 1)
            return {a->Length()};
        else
            return {a->Length(0), a->Length(1)};
    }
    const void* IdentityAt(const void* at) const override
    {
        // Nothing checks the type here: the address must be that of an Array with this element
        // type and rank.
        return static_cast<const Array<T, RankN>*>(at)->Identity();
    }
    Value ElementAt(const Value& v, size_t i) const override
    {
        const auto* a = v.As<Array<T, RankN>>();
        if (!a || i >= a->Length())
            return {};
        return Value::From<T>(a->Items()[i]);
    }
    // Points into the shared storage instead of copying as ElementAt does, so the pointer must not
    // outlive the last handle to the array.
    const void* ElementAddress(const Value& v, size_t i) const override
    {
        const auto* a = v.As<Array<T, RankN>>();
        if (!a || i >= a->Length())
            return nullptr;
        return &a->Items()[i];
    }
    const ValueAccess* ElementAccess() const override { return &kValueAccess<T>; }
    // The element must already hold a T, as nothing is converted here. The write lands in shared
    // storage, so other handles to the array see it.
    bool SetElement(const Value& v, size_t i, const Value& element) const override
    {
        auto* a = v.AsMutable<Array<T, RankN>>();
        const T* e = element.As<T>();
        if (!a || !e || i >= a->Length())
            return false;
        a->Items()[i] = *e;
        return true;
    }
    // Missing lengths count as 0, so a single length of 3 for a grid gives 3 rows of 0 columns.
    // The result is never null.
    Value NewSequence(const std::vector<size_t>& lengths) const override
    {
        if constexpr (RankN == 1)
            return Value::From(Array<T, 1>::New(lengths.empty() ? 0 : lengths[0]));
        else
            return Value::From(Array<T, 2>::New(lengths.size() > 0 ? lengths[0] : 0, lengths.size() > 1 ? lengths[1] : 0));
    }
    Value FromJson(const nlohmann::json& data, DataContext& context) const override
    {
        // JSON null becomes a null array, while [] becomes an empty one, so the two stay distinct.
        if (data.is_null())
            return Default();
        if (!data.is_array())
        {
            context.Error(Str("expected an array for ", Name(), ", found ", data.dump()));
            return Default();
        }
        if constexpr (RankN == 1)
        {
            auto a = Array<T, 1>::New(data.size());
            for (size_t i = 0; i < data.size(); ++i)
                a[i] = TypeOf<T>().FromJson(data[i], context).template Get<T>();
            return Value::From(a);
        }
        else
        {
            // Rows of equal length.
            size_t rows = data.size();
            // The first row sets the width. [[1, 2], [3, 4], [5]] gives 3 rows and 2 columns; the
            // third row then fails the check and the whole result is null. If the first entry is
            // no array, the width is 0 and that entry fails at once.
            size_t cols = rows && data[0].is_array() ? data[0].size() : 0;
            auto a = Array<T, 2>::New(rows, cols);
            for (size_t r = 0; r < rows; ++r)
            {
                if (!data[r].is_array() || data[r].size() != cols)
                {
                    context.Error(Str("rows of ", Name(), " must be arrays of ", cols, " values"));
                    return Default();
                }
                for (size_t c = 0; c < cols; ++c)
                    a(r, c) = TypeOf<T>().FromJson(data[r][c], context).template Get<T>();
            }
            return Value::From(a);
        }
    }
};

template <class T, int RankN>
struct TypeOfImpl<Array<T, RankN>>
{
    static const TypeInfo& Get()
    {
        // Built on first use, which the language makes thread-safe, and shared by later calls.
        static ArrayType<T, RankN> type;
        return type;
    }
};

} // namespace engine
