/*
 * Builds and queries a document whose parts refer to each other by index. The Add methods append
 * to the document's vectors and return the new position, so indexes already handed out stay valid
 * as it grows. The lookups go from an object through its layout index to the class name and
 * members, and array element types are named from their type spec.
 */
#include "engine/serialization/NrbfDocument.h"

namespace engine
{

uint32_t NrbfDocument::AddString(std::string text)
{
    strings.push_back(std::move(text));
    return static_cast<uint32_t>(strings.size() - 1);
}

// Equal names share one index, found by a linear search; strings and layouts are appended without
// such a check.
uint32_t NrbfDocument::AddLibrary(std::string name)
{
    for (size_t i = 0; i < libraries.size(); ++i)
        if (libraries[i] == name)
            return static_cast<uint32_t>(i);
    libraries.push_back(std::move(name));
    return static_cast<uint32_t>(libraries.size() - 1);
}

uint32_t NrbfDocument::AddLayout(NrbfClassLayout layout)
{
    layouts.push_back(std::move(layout));
    return static_cast<uint32_t>(layouts.size() - 1);
}

// `layout` must already be an index into `layouts`, since its member count sets the number of
// values.
uint32_t NrbfDocument::AddClassObject(uint32_t layout, bool valueType)
{
    // Built in place: documents hold tens of thousands of objects.
    NrbfObject& o = objects.emplace_back();
    o.layout = layout;
    o.valueType = valueType;
    o.values.resize(layouts[layout].memberNames.size());
    return static_cast<uint32_t>(objects.size() - 1);
}

uint32_t NrbfDocument::AddArray(NrbfTypeSpec elementType, std::vector<int32_t> lengths, NrbfArrayType type)
{
    // The element count is the product of the lengths: {2, 3} gives 6 null values. A negative
    // length counts as 0 and makes the array empty.
    size_t count = 1;
    for (int32_t l : lengths)
        count *= static_cast<size_t>(l < 0 ? 0 : l);
    NrbfObject& o = objects.emplace_back();
    o.isArray = true;
    o.arrayType = type;
    o.elementType = std::move(elementType);
    o.lengths = std::move(lengths);
    o.values.resize(count);
    return static_cast<uint32_t>(objects.size() - 1);
}

std::string_view NrbfDocument::ClassName(const NrbfValue& v) const
{
    if (!v.IsObject() || v.index >= objects.size() || objects[v.index].isArray)
        return {};
    return layouts[objects[v.index].layout].name;
}

// Names and values are matched by position, and the first match wins. The pointer leads into the
// object itself, so adding objects to the document can invalidate it.
const NrbfValue* NrbfDocument::Member(const NrbfObject& o, std::string_view name) const
{
    if (o.isArray)
        return nullptr;
    const NrbfClassLayout& l = layouts[o.layout];
    for (size_t i = 0; i < l.memberNames.size() && i < o.values.size(); ++i)
        if (l.memberNames[i] == name)
            return &o.values[i];
    return nullptr;
}

std::string_view NrbfDocument::LibraryName(int32_t library) const
{
    if (library < 0 || static_cast<size_t>(library) >= libraries.size())
        return {};
    return libraries[static_cast<size_t>(library)];
}

// Goes by shape: exactly one member, named value__, that holds a primitive.
bool NrbfDocument::IsEnumValue(const NrbfObject& o) const
{
    if (o.isArray)
        return false;
    const NrbfClassLayout& l = layouts[o.layout];
    return l.memberNames.size() == 1 && l.memberNames[0] == "value__" && o.values.size() == 1 &&
           o.values[0].IsPrimitive();
}

namespace
{
// A type spec's stream name in up to three pieces, so that it can be compared without being built.
struct SpecNameParts
{
    std::string_view prefix, name, suffix;
};

// For class kinds the name is a view of the spec's own className, so the parts must not outlive
// the spec.
SpecNameParts SpecName(const NrbfTypeSpec& t)
{
    switch (t.kind)
    {
    case NrbfBinaryType::Primitive: return {"System.", NrbfPrimitiveName(t.primitive), {}};
    case NrbfBinaryType::String: return {{}, "System.String", {}};
    case NrbfBinaryType::Object: return {{}, "System.Object", {}};
    case NrbfBinaryType::SystemClass:
    case NrbfBinaryType::Class: return {{}, t.className, {}};
    case NrbfBinaryType::ObjectArray: return {{}, "System.Object[]", {}};
    case NrbfBinaryType::StringArray: return {{}, "System.String[]", {}};
    case NrbfBinaryType::PrimitiveArray: return {"System.", NrbfPrimitiveName(t.primitive), "[]"};
    }
    return {{}, "?", {}};
}
} // namespace

std::string NrbfDocument::ElementTypeName(const NrbfObject& array) const
{
    SpecNameParts parts = SpecName(array.elementType);
    std::string out;
    out.reserve(parts.prefix.size() + parts.name.size() + parts.suffix.size());
    out.append(parts.prefix).append(parts.name).append(parts.suffix);
    return out;
}

bool NrbfDocument::ElementTypeNameIs(const NrbfObject& array, std::string_view name) const
{
    SpecNameParts parts = SpecName(array.elementType);
    // The total length is compared first, so the three pieces cover the name without gap or
    // overlap: "System.Int32[]" is 7 + 5 + 2 = 14 characters.
    return name.size() == parts.prefix.size() + parts.name.size() + parts.suffix.size() &&
           name.starts_with(parts.prefix) && name.ends_with(parts.suffix) &&
           name.substr(parts.prefix.size(), parts.name.size()) == parts.name;
}

} // namespace engine
