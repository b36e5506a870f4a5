#pragma once
// The vocabulary of the MS-NRBF binary object-graph format: record kinds, member and element type
// kinds, primitive types, and the one value cell of the decoded tree (NrbfValue).

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

enum class NrbfRecordType : uint8_t
{
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member (or an array's elements) is typed in a class record.
enum class NrbfBinaryType : uint8_t
{
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : uint8_t
{
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

enum class NrbfArrayType : uint8_t
{
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// True for the primitive types that may appear in a stream (1..16 without 4).
bool NrbfIsPrimitiveType(uint8_t code);
// "Int32", "Single"... (the names a dump prints); "?" for None.
std::string_view NrbfPrimitiveName(NrbfPrimitiveType type);
// Bytes of a fixed-size primitive; 0 for Char and Decimal, whose size depends on the value.
int NrbfPrimitiveSize(NrbfPrimitiveType type);

// The type of a member or of an array's elements, as a class or array record states it.
struct NrbfTypeSpec
{
    NrbfBinaryType kind = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::None; // Primitive, PrimitiveArray
    std::string className;                                 // SystemClass, Class
    int32_t library = -1;                                  // Class: index into the document's libraries

    static NrbfTypeSpec Primitive(NrbfPrimitiveType p) { return {NrbfBinaryType::Primitive, p, {}, -1}; }
    static NrbfTypeSpec String() { return {NrbfBinaryType::String, NrbfPrimitiveType::None, {}, -1}; }
    static NrbfTypeSpec Object() { return {NrbfBinaryType::Object, NrbfPrimitiveType::None, {}, -1}; }
    static NrbfTypeSpec SystemClass(std::string name)
    {
        return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, std::move(name), -1};
    }
    static NrbfTypeSpec Class(std::string name, int32_t library)
    {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::None, std::move(name), library};
    }
    static NrbfTypeSpec PrimitiveArray(NrbfPrimitiveType p)
    {
        return {NrbfBinaryType::PrimitiveArray, p, {}, -1};
    }
    static NrbfTypeSpec StringArray() { return {NrbfBinaryType::StringArray, NrbfPrimitiveType::None, {}, -1}; }
    static NrbfTypeSpec ObjectArray() { return {NrbfBinaryType::ObjectArray, NrbfPrimitiveType::None, {}, -1}; }

    bool operator==(const NrbfTypeSpec&) const = default;
};

// One value of the decoded tree: null, a primitive, a string or an object (class instance or array).
// Strings and objects live in the document and are referred to by index, so a value referenced
// many times is stored once.
struct NrbfValue
{
    enum class Kind : uint8_t
    {
        Null,
        Primitive,
        String,
        Object,
    };

    Kind kind = Kind::Null;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
    // String, Object: index into the document; Primitive Decimal: index of its text among the strings.
    uint32_t index = 0;
    // Primitive: the value's bits (integers sign- or zero-extended, Single and Double as their bit
    // patterns, Char as its code point, DateTime and TimeSpan as their 64-bit form).
    uint64_t bits = 0;

    static NrbfValue Null() { return {}; }
    static NrbfValue String(uint32_t i) { return {Kind::String, NrbfPrimitiveType::None, i, 0}; }
    static NrbfValue Object(uint32_t i) { return {Kind::Object, NrbfPrimitiveType::None, i, 0}; }
    static NrbfValue Primitive(NrbfPrimitiveType p, uint64_t bits) { return {Kind::Primitive, p, 0, bits}; }
    static NrbfValue Bool(bool b) { return Primitive(NrbfPrimitiveType::Boolean, b ? 1 : 0); }
    static NrbfValue Int32(int32_t v) { return Primitive(NrbfPrimitiveType::Int32, static_cast<uint64_t>(int64_t{v})); }
    static NrbfValue Int64(int64_t v) { return Primitive(NrbfPrimitiveType::Int64, static_cast<uint64_t>(v)); }
    static NrbfValue Single(float f) { return Primitive(NrbfPrimitiveType::Single, std::bit_cast<uint32_t>(f)); }
    static NrbfValue Double(double d) { return Primitive(NrbfPrimitiveType::Double, std::bit_cast<uint64_t>(d)); }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsObject() const { return kind == Kind::Object; }
    bool IsString() const { return kind == Kind::String; }
    bool IsPrimitive() const { return kind == Kind::Primitive; }

    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    uint64_t AsUInt64() const { return bits; }
    bool AsBool() const { return bits != 0; }
    float AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(bits)); }
    double AsDouble() const { return std::bit_cast<double>(bits); }
};

} // namespace engine
