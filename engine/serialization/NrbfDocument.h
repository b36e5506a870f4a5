#pragma once
// The neutral tree of an MS-NRBF stream: libraries, class layouts, objects (class instances and
// arrays), strings and the root. Decoding a file yields one of these and runs no code of any class;
// encoding builds one and hands it to NrbfWriter. Objects and strings are referred to by index,
// so shared objects (and cycles, in hostile input) are plain data here.

#include <cstdint>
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

    std::vector<NrbfValue> values; // members or elements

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
};

} // namespace engine
