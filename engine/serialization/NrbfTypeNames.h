#pragma once
// The names a stream carries for the engine's types, and the way back from a stream name to a type.
// Records, structures and enumerations are named by their registry names (or the stream name given
// for them) in the game library; surrogate-written engine types by their type names in the engine
// library; lists, pairs and primitives by the standard library's own names, with no library record.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h" // ClassInfo needs the complete component class
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/TypeInfo.h"

namespace engine
{

class NrbfSurrogateSelector;

struct NrbfNames
{
    std::string gameLibrary;   // records, structures and enumerations of the game
    std::string engineLibrary; // engine types written by surrogates
    // Stream names of classes whose registry names differ from them (registry name -> stream name).
    std::map<std::string, std::string, std::less<>> streamNames;
};

class NrbfTypeNames
{
public:
    static constexpr std::string_view kStandardLibrary =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    NrbfTypeNames(NrbfNames names, const NrbfSurrogateSelector* selector);

    const NrbfNames& Names() const { return _names; }

    // The class name of a type as a class record or a member type carries it.
    std::string ClassName(const TypeInfo& type) const;
    // The same, worked out once per type for these names (the reference stays valid).
    const std::string& CachedClassName(const TypeInfo& type) const;
    // The library of a type; empty for the standard library.
    std::string Library(const TypeInfo& type) const;
    // "Name, Library", as generic arguments carry a type.
    std::string Qualified(const TypeInfo& type) const;
    // The name of an array of `element` with `rank` dimensions ("System.Int32[]", "SceneObject[,]").
    static std::string ArrayName(std::string_view element, int rank);

    // A member of a record as the stream names it: its own fields by name, inherited fields as
    // "Base+field". Fields kept out of saves are not members.
    struct RecordMember
    {
        std::string name;
        const FieldInfo* field;
    };
    static std::vector<RecordMember> RecordMembers(const ClassInfo& cls);
    // The same, worked out once per class for the whole process (the reference stays valid).
    static const std::vector<RecordMember>& CachedRecordMembers(const ClassInfo& cls);

    // The type a stream class name stands for (records, structures, enumerations, lists, pairs,
    // surrogate types); null for a class the game does not know.
    const TypeInfo* FindClass(std::string_view streamName) const;
    // The array type of that name (ArrayName); null when none is known.
    const TypeInfo* FindArray(std::string_view arrayName) const;

private:
    void BuildIndex() const;
    void Index(const TypeInfo& type, int depth) const;
    bool Renamed(const TypeInfo& type) const;
    void Insert(std::unordered_map<std::string, const TypeInfo*>& map, std::string name, const TypeInfo& type) const;

    NrbfNames _names;
    const NrbfSurrogateSelector* _selector;
    mutable std::once_flag _built;
    mutable std::unordered_map<std::string, const TypeInfo*> _classes;
    mutable std::unordered_map<std::string, const TypeInfo*> _arrays;
    mutable std::unordered_map<const TypeInfo*, bool> _seen;
    mutable std::mutex _classNamesMutex;
    mutable std::unordered_map<const TypeInfo*, std::string> _classNames;
};

} // namespace engine
