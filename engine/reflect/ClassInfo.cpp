/*
 * Answers questions about reflected classes at run time and keeps the process-wide table of them.
 * A ClassInfo links to its base, and the field and method searches walk that chain from the class
 * towards the root. ClassRegistry::Insert fills the table and the Find functions read it.
 * ReadMembersFromJson builds on the lookups: it finds a field by its JSON key, lets the field's
 * type parse the value and stores the result through FieldInfo::Set, reporting failures to the
 * DataContext.
 */
#include "engine/reflect/ClassInfo.h"

#include <map>

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ClassInfo::ClassInfo(std::string fullName, const ClassInfo* base, bool isComponent)
    : _fullName(std::move(fullName)), _base(base), _isComponent(isComponent)
{
    // The base's lineage is copied as it stands now, so the base must be fully constructed first.
    // With A as root, B on A and C on B, C gets [A, B, C], and a class's depth is its lineage size
    // minus one.
    if (base)
        _lineage = base->_lineage;
    _lineage.push_back(this);
}

std::string_view ClassInfo::Name() const
{
    // The result is a view into _fullName, so it lasts only as long as this ClassInfo.
    std::string_view n = _fullName;
    size_t dot = n.rfind('.');
    return dot == std::string_view::npos ? n : n.substr(dot + 1);
}

bool ClassInfo::IsSubclassOf(const ClassInfo& other) const
{
    // A class's lineage starts with its root, so the ancestor at other's depth decides it.
    const size_t depth = other._lineage.size() - 1;
    // The size test comes first because other may lie deeper than this class. For B with [A, B]
    // asked about C with [A, B, C], depth is 2 and the size is 2, so the answer is false without
    // an out-of-range read.
    return depth < _lineage.size() && _lineage[depth] == &other;
}

std::vector<const FieldInfo*> ClassInfo::InstanceFields() const
{
    // The pointers refer into the _fields vectors, so a field added later can invalidate them.
    std::vector<const FieldInfo*> out;
    for (const FieldInfo& f : _fields)
        out.push_back(&f);
    for (const ClassInfo* b = _base; b; b = b->_base)
        for (const FieldInfo& f : b->_fields)
            if (f.access != Access::Private)
                out.push_back(&f);
    return out;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const
{
    // The nearest class is searched first, so a field hides a base field of the same name.
    for (const ClassInfo* c = this; c; c = c->_base)
        for (const FieldInfo& f : c->_fields)
            if (f.name == name)
                return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const
{
    for (const ClassInfo* c = this; c; c = c->_base)
        for (const MethodInfo& m : c->_methods)
            if (m.name == name)
                return &m;
    return nullptr;
}

bool FieldInfo::Set(void* self, const Value& v) const
{
    if (!self || !type)
        return false;
    if (v.Type() == type)
        return values->store(Address(self), v);
    // Reached only for a value of another type; an empty result means the value was refused, and
    // the member keeps its old content.
    Value converted = ConvertValue(v, *type);
    if (!converted.HasValue())
        return false;
    return values->store(Address(self), converted);
}

FieldBuilder& FieldBuilder::DontSave()
{
    _cls._fields[_index].dontSave = true;
    return *this;
}

// ---- registry ----

namespace
{
struct Registry
{
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
};
Registry& TheRegistry()
{
    // Built on the first call, so classes that register during static initialisation find it ready
    // whatever the order of the source files.
    static Registry r;
    return r;
}
} // namespace

ClassInfo& ClassRegistry::Insert(std::unique_ptr<ClassInfo> info)
{
    auto& map = TheRegistry().byName;
    auto it = map.find(info->FullName());
    if (it != map.end())
    {
        Log::Error(Str("class ", info->FullName(), " is declared twice; the first declaration stays"));
        // Keep the duplicate alive (its builder writes into it) but out of the registry.
        static std::vector<std::unique_ptr<ClassInfo>> orphans;
        orphans.push_back(std::move(info));
        return *orphans.back();
    }
    // Taken before the move: info is empty afterwards, while the ClassInfo itself stays at the
    // same address.
    ClassInfo& stored = *info;
    map.emplace(stored.FullName(), std::move(info));
    return stored;
}

const ClassInfo* ClassRegistry::Find(std::string_view fullName)
{
    auto& map = TheRegistry().byName;
    auto it = map.find(fullName);
    return it == map.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::FindLoose(std::string_view name)
{
    if (const ClassInfo* c = Find(name))
        return c;
    const ClassInfo* found = nullptr;
    for (auto& [n, c] : TheRegistry().byName)
        if (c->Name() == name)
        {
            if (found)
                return nullptr; // ambiguous
            found = c.get();
        }
    return found;
}

std::vector<const ClassInfo*> ClassRegistry::All()
{
    std::vector<const ClassInfo*> out;
    for (auto& [n, c] : TheRegistry().byName)
        out.push_back(c.get());
    return out;
}

// ---- helpers used by the type descriptors ----

namespace detail
{
void LogNullContainer(const char* what) { Log::Error(Str("use of a null ", what)); }
void LogIndexOutOfRange(const char* what, size_t index, size_t count)
{
    Log::Error(Str(what, " index ", index, " is out of range (", count, " elements)"));
}

void ReadMembersFromJson(const ClassInfo& cls, void* self, const nlohmann::json& data, DataContext& context)
{
    // A bad member is reported and skipped, so the rest still load.
    for (auto it = data.begin(); it != data.end(); ++it)
    {
        const FieldInfo* f = cls.FindField(it.key());
        if (!f)
        {
            context.Error(Str("unknown field '", it.key(), "' of ", cls.FullName()));
            continue;
        }
        Value v = f->type->FromJson(it.value(), context);
        if (!f->Set(self, v))
            context.Error(Str("field '", it.key(), "' of ", cls.FullName(), " cannot take ", JsonSummary(it.value())));
    }
}
} // namespace detail

GameObject* NullDataContext::ResolveObject(const nlohmann::json& ref)
{
    Error(Str("no objects can be referenced here: ", JsonSummary(ref)));
    return nullptr;
}

Component* NullDataContext::ResolveComponent(const nlohmann::json& ref, const ClassInfo&)
{
    Error(Str("no components can be referenced here: ", JsonSummary(ref)));
    return nullptr;
}

void NullDataContext::Error(std::string_view message)
{
    // Counted here, so both Resolve functions raise Errors() as well; warnings do not.
    ++_errors;
    Log::Error(Str(_where, ": ", message));
}

void NullDataContext::Warning(std::string_view message) { Log::Warning(Str(_where, ": ", message)); }

void DataContext::Warning(std::string_view message) { Log::Warning(message); }

} // namespace engine
