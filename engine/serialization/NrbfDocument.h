#pragma once
// The neutral tree of an MS-NRBF stream: libraries, class layouts, objects (class instances and
// arrays), strings and the root. Decoding a file yields one of these and runs no code of any class;
// encoding builds one and hands it to NrbfWriter. Objects and strings are referred to by index,
// so shared objects (and cycles, in hostile input) are plain data here.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfTypes.h"

namespace engine
{

// The name, library and typed members of a class, as its first class record states them.
// Objects that share a layout share one record's metadata in the stream.
struct NrbfClassLayout
{
    std::string name;
    int32_t library = -1; // index into the document's libraries; -1: the standard library
    std::vector<std::string> memberNames;
    std::vector<NrbfTypeSpec> memberTypes;
    // False for records without member types (ClassWithMembers): every member is then a record.
    bool hasTypes = true;

    bool SameAs(const NrbfClassLayout& o) const
    {
        return name == o.name && library == o.library && memberNames == o.memberNames &&
               memberTypes == o.memberTypes && hasTypes == o.hasTypes;
    }
};

// The members or elements of an object. Most objects of a stream are small value types
// (enumeration values, pairs, vectors), so up to four values live in place and only more take an
// allocation of their own. The places past the size are kept null (all of them while the values
// are elsewhere), so that a new list grows without clearing them again.
class NrbfValueList
{
public:
    NrbfValueList() = default;
    NrbfValueList(std::initializer_list<NrbfValue> values) { *this = values; }
    NrbfValueList(const NrbfValueList& o) { CopyFrom(o.data(), o._size); }
    NrbfValueList(NrbfValueList&& o) noexcept { *this = std::move(o); }
    NrbfValueList& operator=(const NrbfValueList& o)
    {
        if (this != &o)
            CopyFrom(o.data(), o._size);
        return *this;
    }
    NrbfValueList& operator=(NrbfValueList&& o) noexcept
    {
        if (this == &o)
            return *this;
        bool inPlace = !o._heap;
        _heap = std::move(o._heap);
        std::copy(o._inline, o._inline + kInline, _inline);
        _size = o._size;
        if (inPlace)
            std::fill(o._inline, o._inline + o._size, NrbfValue{});
        o._size = 0;
        return *this;
    }
    NrbfValueList& operator=(std::initializer_list<NrbfValue> values)
    {
        CopyFrom(values.begin(), values.size());
        return *this;
    }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    NrbfValue* data() { return _heap ? _heap.get() : _inline; }
    const NrbfValue* data() const { return _heap ? _heap.get() : _inline; }
    NrbfValue& operator[](size_t i) { return data()[i]; }
    const NrbfValue& operator[](size_t i) const { return data()[i]; }
    NrbfValue* begin() { return data(); }
    NrbfValue* end() { return data() + _size; }
    const NrbfValue* begin() const { return data(); }
    const NrbfValue* end() const { return data() + _size; }
    std::reverse_iterator<const NrbfValue*> rbegin() const { return std::reverse_iterator<const NrbfValue*>(end()); }
    std::reverse_iterator<const NrbfValue*> rend() const { return std::reverse_iterator<const NrbfValue*>(begin()); }

    // `n` values; those added are null.
    void resize(size_t n)
    {
        if (n <= kInline && !_heap)
        {
            if (n < _size)
                std::fill(_inline + n, _inline + _size, NrbfValue{});
            _size = n;
            return;
        }
        auto heap = std::make_unique<NrbfValue[]>(n);
        std::copy(data(), data() + std::min(n, _size), heap.get());
        if (!_heap)
            std::fill(_inline, _inline + _size, NrbfValue{});
        _heap = std::move(heap);
        _size = n;
    }

private:
    static constexpr size_t kInline = 4;

    void CopyFrom(const NrbfValue* values, size_t n)
    {
        if (!_heap)
            std::fill(_inline, _inline + _size, NrbfValue{});
        _heap.reset();
        _size = 0;
        resize(n);
        std::copy(values, values + n, data());
    }

    NrbfValue _inline[kInline];
    std::unique_ptr<NrbfValue[]> _heap;
    size_t _size = 0;
};

struct NrbfObject
{
    bool isArray = false;
    // A value-type instance (a structure, an enumeration value, a pair, a vector): written inline
    // where a member or element is typed, with a negative id.
    bool valueType = false;

    // Class instances: the layout and one value per member.
    uint32_t layout = 0;
    // Arrays: shape, element type and the elements in row-major order.
    NrbfArrayType arrayType = NrbfArrayType::Single;
    NrbfTypeSpec elementType;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds; // empty unless the stream gave offsets

    NrbfValueList values; // members or elements

    // The object's id in the stream it was read from (0 for built objects), for messages.
    int32_t streamId = 0;
};

class NrbfDocument
{
public:
    std::vector<std::string> libraries;
    std::vector<NrbfClassLayout> layouts;
    std::vector<NrbfObject> objects;
    std::vector<std::string> strings; // UTF-8 as the stream carries it
    NrbfValue root;
    // Read documents: the bytes the stream took, up to and with its end record.
    size_t length = 0;

    uint32_t AddString(std::string text);
    uint32_t AddLibrary(std::string name);
    uint32_t AddLayout(NrbfClassLayout layout);
    // A class instance with default (null) members.
    uint32_t AddClassObject(uint32_t layout, bool valueType);
    uint32_t AddArray(NrbfTypeSpec elementType, std::vector<int32_t> lengths, NrbfArrayType type);

    const NrbfClassLayout& LayoutOf(const NrbfObject& o) const { return layouts[o.layout]; }
    // The class name of an object value ("" for arrays and non-objects).
    std::string_view ClassName(const NrbfValue& v) const;
    // A member of a class instance by name; null when it has none of that name.
    const NrbfValue* Member(const NrbfObject& o, std::string_view name) const;
    // The library name of a layout or type spec ("" for the standard library).
    std::string_view LibraryName(int32_t library) const;

    // An enumeration value in the stream's form: a value-type instance with the one member `value__`.
    bool IsEnumValue(const NrbfObject& o) const;
    // The stream name of an array's element type ("System.Int32", "SceneObject").
    std::string ElementTypeName(const NrbfObject& array) const;
    // Whether ElementTypeName(array) is `name`, without building it.
    bool ElementTypeNameIs(const NrbfObject& array, std::string_view name) const;
};

} // namespace engine
