/*
 * Translates between reflected types and the names a stream uses for them. Going out, a type's
 * class name is built recursively from its element, key and value types, with a library name added
 * to each generic argument. Coming in, names are looked up in two maps, one for arrays and one for
 * other types. The first lookup fills both by walking every type reachable from the built-in list,
 * the surrogates and the registered classes. The maps' keys come from the same naming code, so
 * both directions agree.
 */
#include "engine/serialization/NrbfTypeNames.h"

#include "engine/reflect/Array.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/reflect/List.h"
#include "engine/reflect/ObjectType.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/serialization/NrbfSurrogateSelector.h"

namespace engine
{

NrbfTypeNames::NrbfTypeNames(NrbfNames names, const NrbfSurrogateSelector* selector)
    : _names(std::move(names)), _selector(selector)
{
}

// Rank 1 gives "X[]" and rank 3 gives "X[,,]": one comma fewer than the rank.
std::string NrbfTypeNames::ArrayName(std::string_view element, int rank)
{
    std::string out(element);
    out += '[';
    out.append(rank > 1 ? static_cast<size_t>(rank - 1) : 0, ',');
    out += ']';
    return out;
}

std::string NrbfTypeNames::ClassName(const TypeInfo& type) const
{
    switch (type.Kind())
    {
    case TypeKind::Record:
    case TypeKind::Struct:
    case TypeKind::Enum:
    {
        auto it = _names.streamNames.find(type.Name());
        return it != _names.streamNames.end() ? it->second : type.Name();
    }
    // Each argument has its own brackets because its qualified name contains a comma: a list of X
    // from library L ends in "[[X, L]]".
    case TypeKind::List: return "System.Collections.Generic.List`1[[" + Qualified(type.ElementType()) + "]]";
    case TypeKind::Pair:
    {
        const auto& pair = static_cast<const PairTypeBase&>(type);
        return "System.Collections.Generic.KeyValuePair`2[[" + Qualified(pair.KeyType()) + "],[" +
               Qualified(pair.ValueType()) + "]]";
    }
    case TypeKind::Array: return ArrayName(ClassName(type.ElementType()), type.Rank());
    default: return type.Name();
    }
}

const std::string& NrbfTypeNames::CachedClassName(const TypeInfo& type) const
{
    // The lock is held while ClassName runs. That recurses through Qualified and never returns
    // here; a call back to this method from there would lock the mutex twice.
    std::lock_guard<std::mutex> lock(_classNamesMutex);
    auto it = _classNames.find(&type);
    if (it == _classNames.end())
        it = _classNames.emplace(&type, ClassName(type)).first;
    return it->second;
}

std::string NrbfTypeNames::Library(const TypeInfo& type) const
{
    switch (type.Kind())
    {
    case TypeKind::Record:
    case TypeKind::Struct:
    case TypeKind::Enum: return _names.gameLibrary;
    case TypeKind::EngineValue:
    case TypeKind::ObjectRef:
    case TypeKind::AssetRef: return _names.engineLibrary;
    case TypeKind::Array: return Library(type.ElementType());
    // Empty stands for the standard library, which Qualified fills in. Lists and pairs end here
    // too, whatever they hold, since their arguments carry their own libraries.
    default: return {};
    }
}

std::string NrbfTypeNames::Qualified(const TypeInfo& type) const
{
    std::string library = Library(type);
    return ClassName(type) + ", " + (library.empty() ? std::string(kStandardLibrary) : library);
}

std::vector<NrbfTypeNames::RecordMember> NrbfTypeNames::RecordMembers(const ClassInfo& cls)
{
    std::vector<RecordMember> out;
    for (const FieldInfo& f : cls.DeclaredFields())
        if (!f.dontSave)
            out.push_back({f.name, &f});
    // Inherited fields follow the class's own, nearest base first, prefixed with the declaring
    // class so equal names stay distinct: a class with field b over base A with field a gives "b",
    // "A+a".
    for (const ClassInfo* base = cls.Base(); base; base = base->Base())
        for (const FieldInfo& f : base->DeclaredFields())
            if (!f.dontSave)
                out.push_back({std::string(base->Name()) + "+" + f.name, &f});
    return out;
}

// One cache can serve all instances because member names use the classes' own names, not the
// instance's stream names.
const std::vector<NrbfTypeNames::RecordMember>& NrbfTypeNames::CachedRecordMembers(const ClassInfo& cls)
{
    // Classes do not change once registered; the map's entries never move.
    static std::mutex mutex;
    static std::unordered_map<const ClassInfo*, std::vector<RecordMember>> members;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = members.find(&cls);
    if (it == members.end())
        it = members.emplace(&cls, RecordMembers(cls)).first;
    return it->second;
}

const TypeInfo* NrbfTypeNames::FindClass(std::string_view streamName) const
{
    // Both lookups share this flag, so the index is built once; a class registered after the first
    // lookup is not found.
    std::call_once(_built, [this] { BuildIndex(); });
    auto it = _classes.find(std::string(streamName));
    return it == _classes.end() ? nullptr : it->second;
}

const TypeInfo* NrbfTypeNames::FindArray(std::string_view arrayName) const
{
    std::call_once(_built, [this] { BuildIndex(); });
    auto it = _arrays.find(std::string(arrayName));
    return it == _arrays.end() ? nullptr : it->second;
}

void NrbfTypeNames::BuildIndex() const
{
    // Arrays and lists of the plain values, which a saved field of the root object type may hold
    // even when no declared field has that type.
    for (const TypeInfo* t : {&TypeOf<Array<bool>>(), &TypeOf<Array<int32_t>>(), &TypeOf<Array<int64_t>>(),
                              &TypeOf<Array<float>>(), &TypeOf<Array<double>>(), &TypeOf<Array<uint8_t>>(),
                              &TypeOf<Array<std::string>>(), &TypeOf<Array2D<bool>>(), &TypeOf<Array2D<int32_t>>(),
                              &TypeOf<List<std::string>>(), &TypeOf<List<int32_t>>(), &TypeOf<List<float>>()})
        Index(*t, 0);
    if (_selector)
        for (const auto& e : _selector->Entries())
            Index(*e.type, 0);
    for (const ClassInfo* cls : ClassRegistry::All())
        for (const FieldInfo& f : cls->DeclaredFields())
            if (f.type)
                Index(*f.type, 0);
}

void NrbfTypeNames::Index(const TypeInfo& type, int depth) const
{
    // A type is marked before its parts are visited, which ends cycles such as a record holding a
    // list of itself. Depth is tested first, so a type refused at depth 17 stays unmarked and can
    // still be indexed by a shorter path.
    if (depth > 16 || !_seen.emplace(&type, true).second)
        return;
    switch (type.Kind())
    {
    // Arrays go only into their own map, so FindClass does not find them.
    case TypeKind::Array:
        Insert(_arrays, ClassName(type), type);
        Index(type.ElementType(), depth + 1);
        return;
    case TypeKind::List: Index(type.ElementType(), depth + 1); break;
    case TypeKind::Pair:
    {
        const auto& pair = static_cast<const PairTypeBase&>(type);
        Index(pair.KeyType(), depth + 1);
        Index(pair.ValueType(), depth + 1);
        break;
    }
    case TypeKind::Record:
    case TypeKind::Struct:
        // This also reaches saved fields inherited from base classes.
        if (const ClassInfo* cls = type.Class())
            for (const RecordMember& m : RecordMembers(*cls))
                if (m.field->type)
                    Index(*m.field->type, depth + 1);
        break;
    case TypeKind::Enum:
    case TypeKind::EngineValue:
    case TypeKind::ObjectRef:
    case TypeKind::AssetRef: break;
    // Plain types are left out of the class map, so FindClass returns null for them.
    default: return;
    }
    Insert(_classes, ClassName(type), type);
}

// An array or list counts as renamed when its innermost element does, since its name is built from
// that element's.
bool NrbfTypeNames::Renamed(const TypeInfo& type) const
{
    if (type.Kind() == TypeKind::Array || type.Kind() == TypeKind::List)
        return Renamed(type.ElementType());
    return _names.streamNames.count(type.Name()) > 0;
}

void NrbfTypeNames::Insert(std::unordered_map<std::string, const TypeInfo*>& map, std::string name,
                           const TypeInfo& type) const
{
    // Two types of one stream name: the one given that name on purpose is the one the stream means.
    auto [it, inserted] = map.emplace(std::move(name), &type);
    // If type P is itself named "X" and Q is mapped to "X", Q ends up in the map whichever comes
    // first. Otherwise the earlier entry stays.
    if (!inserted && Renamed(type) && !Renamed(*it->second))
        it->second = &type;
}

} // namespace engine
