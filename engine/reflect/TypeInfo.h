#pragma once
// Run-time descriptions of the C++ types that component fields, saved values and scene data use.
// TypeOf<T>() returns the one TypeInfo of T. Containers, records and engine values add their own
// TypeOf specialisations beside their definitions.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine
{

class Value;
struct ValueAccess;
class DataContext;
class ClassInfo;
struct EnumInfo;

enum class TypeKind
{
    Bool,
    Char,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Enum,
    EngineValue, // 2- and 3-vectors, rotations, colours, curves: values of the engine, not serialisable
    Array,       // T[] and T[,]: shared, nullable
    List,        // generic list: shared, nullable
    Dictionary,  // shared, nullable
    EditorDictionary, // designer table read from parallel key and value arrays; the save encoder cannot write it
    Pair,        // key-value pair structure
    Record,      // a class marked serialisable: shared, nullable
    Struct,      // a structure marked serialisable: a plain value
    ObjectRef,   // a scene object or component handle
    AssetRef,    // a sprite, sound, material...: shared engine asset
    Delegate,    // multicast callbacks
    EventList,   // designer-bound lists of calls
    Object,      // the root object type: a slot that holds a value of any type (a saved field's value)
    Other,
};

class TypeInfo
{
public:
    TypeInfo(TypeKind kind, std::string name) : _kind(kind), _name(std::move(name)) {}
    virtual ~TypeInfo() = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    TypeKind Kind() const { return _kind; }
    // The full name as save files and messages carry it ("System.Int32", "InventoryObject").
    // Computed on first use, so descriptors of classes that refer to each other can be created in any order.
    const std::string& Name() const
    {
        if (_name.empty())
            _name = ComputeName();
        return _name;
    }

    // Marked serialisable in the sense of the save rules (primitives, strings, enumerations,
    // delegates, arrays, lists, dictionaries, pairs, records and structures).
    virtual bool IsSerializable() const;
    // Implements the non-generic sequence interface (arrays, lists, dictionaries, strings).
    virtual bool IsEnumerable() const;
    // Implements the non-generic collection interface (arrays, lists, dictionaries).
    virtual bool IsCollection() const;
    // The element type of a sequence; the type itself when it is none (a string's is the string type,
    // not its characters: the save rules ask for exactly that).
    virtual const TypeInfo& ElementType() const { return *this; }
    // Array rank (1 or 2); 0 for anything else.
    virtual int Rank() const { return 0; }
    virtual const EnumInfo* Enum() const { return nullptr; }
    // The class of a record, structure, component or object reference.
    virtual const ClassInfo* Class() const { return nullptr; }

    // A fresh default value (0, empty string, null reference, default structure).
    virtual Value Default() const = 0;
    // Reads a value from scene data. Bad data is reported through the context and gives Default().
    virtual Value FromJson(const nlohmann::json& data, DataContext& context) const;
    // For shared (reference) values: the address of the shared target, or null. Two values that
    // return the same non-null identity are one object.
    virtual const void* Identity(const Value& v) const { return nullptr; }
    // The same for the value stored at `at`, read in place (records, lists, arrays); null for the rest.
    virtual const void* IdentityAt(const void* at) const { return nullptr; }
    // True for a null reference of this type (a null list, a null record, a null nullable string).
    virtual bool IsNullValue(const Value& v) const { return false; }
    // Tables: puts the entries of `added` into the table `target` (a key it has takes the new
    // value in its place). False for other types.
    virtual bool AddEntries(const Value& target, const Value& added) const { return false; }

    // Sequences (arrays, lists): element access on a value of this type.
    virtual size_t Count(const Value& v) const { return 0; }
    virtual Value ElementAt(const Value& v, size_t index) const;
    virtual bool SetElement(const Value& v, size_t index, const Value& element) const { return false; }
    // A new sequence of `count` default elements (for rank 2: lengths[0] x lengths[1]).
    virtual Value NewSequence(const std::vector<size_t>& lengths) const;
    virtual std::vector<size_t> Lengths(const Value& v) const { return {Count(v)}; }
    // Where element `index` of the sequence `v` is stored, to be read in place through
    // ElementAccess(); null when there is no such element.
    virtual const void* ElementAddress(const Value& v, size_t index) const { return nullptr; }
    virtual const ValueAccess* ElementAccess() const { return nullptr; }

protected:
    // For descriptors whose name depends on other classes (element types, reflected classes).
    virtual std::string ComputeName() const { return "?"; }

    TypeKind _kind;
    mutable std::string _name;
};

template <class T, class Enable = void>
struct TypeOfImpl; // specialised per supported type

template <class T>
const TypeInfo& TypeOf()
{
    return TypeOfImpl<T>::Get();
}

template <class T>
concept Reflectable = requires { TypeOfImpl<T>::Get(); };

} // namespace engine
