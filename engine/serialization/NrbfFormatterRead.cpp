// Deserialising: bytes to the neutral tree, and the tree onto the engine's values. Only this step
// creates anything, and only values of types the game declares.

#include <deque>
#include <unordered_map>

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/reflect/List.h"
#include "engine/reflect/ObjectType.h"
#include "engine/serialization/NrbfFormatter.h"
#include "engine/serialization/NrbfUnknownClass.h"

namespace engine
{
namespace
{

struct DecodeError
{
    std::string message;
};

constexpr int kMaxNesting = 256;

bool IsPrimitiveKind(TypeKind k) { return k >= TypeKind::Bool && k <= TypeKind::Double; }

bool IsReferenceKind(TypeKind k)
{
    switch (k)
    {
    case TypeKind::String:
    case TypeKind::Record:
    case TypeKind::List:
    case TypeKind::Array:
    case TypeKind::Dictionary:
    case TypeKind::ObjectRef:
    case TypeKind::AssetRef:
    case TypeKind::Delegate:
    case TypeKind::EventList: return true;
    default: return false;
    }
}

class GraphDecoder
{
public:
    GraphDecoder(const NrbfFormatter& f, const NrbfDocument& doc) : _f(f), _names(f.TypeNames()), _doc(doc)
    {
        _memo.resize(doc.objects.size());
        _memoType.assign(doc.objects.size(), nullptr);
        _used.assign(doc.objects.size(), false);
        _layoutType.assign(doc.layouts.size(), nullptr);
        _layoutNatural.assign(doc.layouts.size(), nullptr);
        _naturalKnown.assign(doc.layouts.size(), false);
        _layoutSurrogate.assign(doc.layouts.size(), nullptr);
        _surrogateKnown.assign(doc.layouts.size(), false);
    }

    Value Run(const TypeInfo& rootType)
    {
        if (!_doc.root.IsObject() || _doc.root.index >= _doc.objects.size())
            Fail("the root is not an object");
        const std::string& expected = ClassNameOf(rootType);
        std::string actual = StreamName(_doc.objects[_doc.root.index]);
        if (actual != expected)
            Fail("the root is a " + actual + ", not a " + expected);
        Value root = Typed(rootType, _doc.root, "root", 0);
        while (!_jobs.empty())
        {
            Job job = _jobs.front();
            _jobs.pop_front();
            Fill(job);
        }
        return root;
    }

private:
    [[noreturn]] static void Fail(std::string message) { throw DecodeError{std::move(message)}; }

    // The stream name of a type, built once per decode.
    const std::string& ClassNameOf(const TypeInfo& t)
    {
        auto it = _classNames.find(&t);
        if (it == _classNames.end())
            it = _classNames.emplace(&t, _names.ClassName(t)).first;
        return it->second;
    }

    std::string StreamName(const NrbfObject& o) const
    {
        if (o.isArray)
            return NrbfTypeNames::ArrayName(_doc.ElementTypeName(o), static_cast<int>(o.lengths.size()));
        return _doc.layouts[o.layout].name;
    }

    const NrbfObject& ObjectOf(const NrbfValue& v, std::string_view where) const
    {
        if (v.index >= _doc.objects.size())
            Fail(std::string(where) + ": a reference to a missing object");
        return _doc.objects[v.index];
    }

    static std::string Describe(const NrbfValue& v)
    {
        switch (v.kind)
        {
        case NrbfValue::Kind::Null: return "null";
        case NrbfValue::Kind::String: return "a string";
        case NrbfValue::Kind::Primitive: return "a " + std::string(NrbfPrimitiveName(v.primitive));
        case NrbfValue::Kind::Object: return "an object";
        }
        return "?";
    }

    // ---- values in slots of the root object type: their own stream type decides ----
    Value Slot(const TypeInfo& declared, const NrbfValue& v, std::string_view where, int depth)
    {
        if (declared.Kind() == TypeKind::Object)
            return Value::From<Value>(Natural(v, where, depth));
        return Typed(declared, v, where, depth);
    }

    Value Natural(const NrbfValue& v, std::string_view where, int depth)
    {
        switch (v.kind)
        {
        case NrbfValue::Kind::Null: return {};
        case NrbfValue::Kind::Primitive: return NaturalPrimitive(v, where);
        case NrbfValue::Kind::String: return Value::From<std::string>(StringOf(v));
        case NrbfValue::Kind::Object: break;
        }
        const NrbfObject& o = ObjectOf(v, where);
        const TypeInfo* type = o.isArray ? _names.FindArray(StreamName(o)) : NaturalClass(o.layout);
        if (!type)
        {
            // Only this value is lost; the taker skips it by its stand-in.
            auto unknown = std::make_shared<NrbfUnknownClass>();
            unknown->ClassName = StreamName(o);
            return Value::From(std::move(unknown));
        }
        return Typed(*type, v, where, depth);
    }

    // The type a class layout's name stands for, looked up once per layout.
    const TypeInfo* NaturalClass(uint32_t layout)
    {
        if (_naturalKnown[layout])
            return _layoutNatural[layout];
        const TypeInfo* type = nullptr;
        if (const auto* entry = SurrogateOf(layout))
            type = entry->type;
        else
            type = _names.FindClass(_doc.layouts[layout].name);
        _layoutNatural[layout] = type;
        _naturalKnown[layout] = true;
        return type;
    }

    // The surrogate registered for a class layout's name, looked up once per layout.
    const NrbfSurrogateSelector::Entry* SurrogateOf(uint32_t layout)
    {
        if (!_surrogateKnown[layout])
        {
            _layoutSurrogate[layout] = _f.Selector().FindName(_doc.layouts[layout].name, _f.Context());
            _surrogateKnown[layout] = true;
        }
        return _layoutSurrogate[layout];
    }

    const std::string& StringOf(const NrbfValue& v) const
    {
        if (v.index >= _doc.strings.size())
            Fail("a reference to a missing string");
        return _doc.strings[v.index];
    }

    static Value NaturalPrimitive(const NrbfValue& v, std::string_view where)
    {
        switch (v.primitive)
        {
        case NrbfPrimitiveType::Boolean: return Value::From<bool>(v.AsBool());
        case NrbfPrimitiveType::Byte: return Value::From<uint8_t>(static_cast<uint8_t>(v.bits));
        case NrbfPrimitiveType::SByte: return Value::From<int8_t>(static_cast<int8_t>(v.AsInt64()));
        case NrbfPrimitiveType::Char: return Value::From<char>(v.bits < 0x80 ? static_cast<char>(v.bits) : '?');
        case NrbfPrimitiveType::Int16: return Value::From<int16_t>(static_cast<int16_t>(v.AsInt64()));
        case NrbfPrimitiveType::UInt16: return Value::From<uint16_t>(static_cast<uint16_t>(v.bits));
        case NrbfPrimitiveType::Int32: return Value::From<int32_t>(static_cast<int32_t>(v.AsInt64()));
        case NrbfPrimitiveType::UInt32: return Value::From<uint32_t>(static_cast<uint32_t>(v.bits));
        case NrbfPrimitiveType::Int64: return Value::From<int64_t>(v.AsInt64());
        case NrbfPrimitiveType::UInt64: return Value::From<uint64_t>(v.bits);
        case NrbfPrimitiveType::Single: return Value::From<float>(v.AsSingle());
        case NrbfPrimitiveType::Double: return Value::From<double>(v.AsDouble());
        default: break;
        }
        Fail(std::string(where) + ": values of type " + std::string(NrbfPrimitiveName(v.primitive)) +
             " are not used by the game");
    }

    // ---- values of a known type ----
    Value Typed(const TypeInfo& t, const NrbfValue& v, std::string_view where, int depth)
    {
        if (depth > kMaxNesting)
            Fail(std::string(where) + ": values are nested more than " + std::to_string(kMaxNesting) + " deep");
        TypeKind k = t.Kind();
        if (IsPrimitiveKind(k))
        {
            if (!v.IsPrimitive())
                Fail(std::string(where) + ": expected " + t.Name() + ", found " + Describe(v));
            Value natural = NaturalPrimitive(v, where);
            if (natural.Type() == &t)
                return natural;
            Value converted = ConvertValue(natural, t);
            if (!converted.HasValue())
                Fail(std::string(where) + ": expected " + t.Name() + ", found " + Describe(v));
            return converted;
        }
        if (v.IsNull())
        {
            if (IsReferenceKind(k))
                return t.Default();
            Fail(std::string(where) + ": null where a " + t.Name() + " is expected");
        }
        if (k == TypeKind::String)
        {
            if (!v.IsString())
                Fail(std::string(where) + ": expected a string, found " + Describe(v));
            if (&t == &TypeOf<std::string>())
                return Value::From<std::string>(StringOf(v));
            return Value::From<std::optional<std::string>>(StringOf(v));
        }
        if (!v.IsObject())
            Fail(std::string(where) + ": expected a " + t.Name() + ", found " + Describe(v));
        const NrbfObject& o = ObjectOf(v, where);

        bool shared = k == TypeKind::Record || k == TypeKind::List || k == TypeKind::Array ||
                      ((k == TypeKind::ObjectRef || k == TypeKind::AssetRef) && !o.valueType);
        if (shared && _memoType[v.index])
        {
            if (_memoType[v.index] != &t)
                Fail(std::string(where) + ": object " + std::to_string(o.streamId) + " is read as a " + t.Name() +
                     " and as a " + _memoType[v.index]->Name());
            return _memo[v.index];
        }
        if (!shared)
        {
            // Value-type records are written inline, once each; a second use is a crafted loop.
            if (_used[v.index])
                Fail(std::string(where) + ": value-type object " + std::to_string(o.streamId) + " is used twice");
            _used[v.index] = true;
        }

        if (k == TypeKind::EngineValue || k == TypeKind::ObjectRef || k == TypeKind::AssetRef)
            return Surrogate(t, v, o, where, depth);

        // A class layout matched against a type once stays matched; arrays are compared by name.
        bool matched = !o.isArray && _layoutType[o.layout] == &t;
        if (!matched)
        {
            const std::string& expected = ClassNameOf(t);
            std::string actual = StreamName(o);
            if (actual != expected)
                Fail(std::string(where) + ": expected a " + expected + ", found a " + actual);
            if (!o.isArray)
                _layoutType[o.layout] = &t;
        }

        switch (k)
        {
        case TypeKind::Enum:
        {
            if (!_doc.IsEnumValue(o))
                Fail(std::string(where) + ": enumeration " + StreamName(o) + " without its value__ number");
            int64_t n = 0;
            if (!NaturalPrimitive(o.values[0], where).ToInt64(n))
                Fail(std::string(where) + ": enumeration " + StreamName(o) + " with a value__ that is no number");
            return static_cast<const EnumTypeBase&>(t).FromNumber(n);
        }
        case TypeKind::Record:
        {
            const ClassInfo* cls = t.Class();
            Value record = cls ? cls->CreateRecord() : Value{};
            if (record.Type() != &t)
                Fail(std::string(where) + ": records of " + ClassNameOf(t) + " cannot be created");
            Remember(v.index, t, record);
            _jobs.push_back({Job::Kind::Record, v.index, record, &t});
            return record;
        }
        case TypeKind::Struct:
        {
            Value s = t.Default();
            FillMembers(*t.Class(), s.RawMutable(), o, depth + 1);
            return s;
        }
        case TypeKind::Pair:
        {
            const auto& pair = static_cast<const PairTypeBase&>(t);
            const NrbfValue* key = _doc.Member(o, "key");
            const NrbfValue* value = _doc.Member(o, "value");
            if (!key || !value)
                Fail(std::string(where) + ": a pair without its key or value");
            return pair.Make(Slot(pair.KeyType(), *key, "key", depth + 1), Slot(pair.ValueType(), *value, "value", depth + 1));
        }
        case TypeKind::List: return ListShell(t, v, o, where);
        case TypeKind::Array: return ArrayShell(t, v, o, where);
        default: Fail(std::string(where) + ": values of type " + t.Name() + " cannot be read");
        }
    }

    void Remember(uint32_t index, const TypeInfo& t, const Value& value)
    {
        _memo[index] = value;
        _memoType[index] = &t;
    }

    Value ListShell(const TypeInfo& t, const NrbfValue& v, const NrbfObject& o, std::string_view where)
    {
        const NrbfValue* items = _doc.Member(o, "_items");
        const NrbfValue* size = _doc.Member(o, "_size");
        const NrbfValue* version = _doc.Member(o, "_version");
        if (!items || !size || !version || !size->IsPrimitive() || !version->IsPrimitive())
            Fail(std::string(where) + ": a list without its _items, _size and _version");
        int64_t count = size->AsInt64();
        size_t capacity = 0;
        if (items->IsObject())
        {
            const NrbfObject& array = ObjectOf(*items, where);
            if (!array.isArray || array.lengths.size() != 1)
                Fail(std::string(where) + ": a list whose _items is not an array");
            capacity = array.values.size();
        }
        else if (!items->IsNull())
            Fail(std::string(where) + ": a list whose _items is not an array");
        if (count < 0 || static_cast<uint64_t>(count) > capacity)
            Fail(std::string(where) + ": a list of " + std::to_string(count) + " items in an array of " +
                 std::to_string(capacity));
        Value list = t.NewSequence({static_cast<size_t>(count)});
        static_cast<const ListTypeBase&>(t).SetVersion(list, static_cast<int32_t>(version->AsInt64()));
        Remember(v.index, t, list);
        if (count > 0)
            _jobs.push_back({Job::Kind::List, items->index, list, &t});
        return list;
    }

    Value ArrayShell(const TypeInfo& t, const NrbfValue& v, const NrbfObject& o, std::string_view where)
    {
        if (static_cast<int>(o.lengths.size()) != t.Rank())
            Fail(std::string(where) + ": an array of rank " + std::to_string(o.lengths.size()) + " where rank " +
                 std::to_string(t.Rank()) + " is expected");
        std::vector<size_t> lengths;
        for (int32_t l : o.lengths)
            lengths.push_back(static_cast<size_t>(l));
        Value array = t.NewSequence(lengths);
        Remember(v.index, t, array);
        if (!o.values.empty())
            _jobs.push_back({Job::Kind::Array, v.index, array, &t});
        return array;
    }

    Value Surrogate(const TypeInfo& t, const NrbfValue& v, const NrbfObject& o, std::string_view where, int depth)
    {
        if (o.isArray)
            Fail(std::string(where) + ": expected a " + t.Name() + ", found an array");
        const std::string& name = _doc.layouts[o.layout].name;
        const auto* entry = SurrogateOf(o.layout);
        if (!entry)
            Fail(std::string(where) + ": class '" + name + "' has no surrogate");
        NrbfSerializationInfo info(name, std::string(_doc.LibraryName(_doc.layouts[o.layout].library)));
        const NrbfClassLayout& layout = _doc.layouts[o.layout];
        for (size_t i = 0; i < o.values.size(); ++i)
        {
            Value member = Natural(o.values[i], layout.memberNames[i], depth + 1);
            const TypeInfo& type = member.HasValue() ? *member.Type() : TypeOf<Value>();
            info.AddValue(layout.memberNames[i], member, type);
        }
        Value result = entry->surrogate->SetObjectData(entry->type->Default(), info, _f.Context(), &_f.Selector());
        if (result.Type() != &t)
        {
            if (result.HasValue() && result.IsNull() && IsReferenceKind(t.Kind()))
                result = t.Default();
            else if (t.Kind() != TypeKind::Object)
                Fail(std::string(where) + ": expected a " + t.Name() + ", found a " + name);
        }
        if (!o.valueType)
            Remember(v.index, t, result);
        return result;
    }

    void FillMembers(const ClassInfo& cls, void* self, const NrbfObject& o, int depth)
    {
        if (o.isArray)
            Fail("a record is an array");
        const BindPlan& plan = PlanFor(cls, o.layout);
        for (size_t i = 0; i < o.values.size() && i < plan.members.size(); ++i)
        {
            // Members the class no longer has are left out; fields the stream lacks keep their defaults.
            const NrbfTypeNames::RecordMember* m = plan.members[i];
            if (!m)
                continue;
            Value value = Slot(*m->field->type, o.values[i], m->name, depth);
            if (!m->field->Set(self, value))
                Fail(cls.FullName() + "." + m->name + ": the value does not fit the field");
        }
    }

    // Which field each member of a class layout goes to, worked out once per layout and class.
    struct BindPlan
    {
        std::vector<NrbfTypeNames::RecordMember> fields;
        std::vector<const NrbfTypeNames::RecordMember*> members; // per layout member; null: no such field
    };

    const BindPlan& PlanFor(const ClassInfo& cls, uint32_t layoutIndex)
    {
        auto key = std::make_pair(&cls, layoutIndex);
        auto it = _plans.find(key);
        if (it != _plans.end())
            return *it->second;
        auto plan = std::make_unique<BindPlan>();
        plan->fields = NrbfTypeNames::RecordMembers(cls);
        for (const std::string& name : _doc.layouts[layoutIndex].memberNames)
        {
            const NrbfTypeNames::RecordMember* found = nullptr;
            for (const auto& m : plan->fields)
                if (m.name == name)
                {
                    found = &m;
                    break;
                }
            plan->members.push_back(found);
        }
        return *_plans.emplace(key, std::move(plan)).first->second;
    }

    struct PlanKeyHash
    {
        size_t operator()(const std::pair<const ClassInfo*, uint32_t>& k) const
        {
            return std::hash<const void*>()(k.first) * 31 + k.second;
        }
    };

    struct Job
    {
        enum class Kind
        {
            Record,
            List,
            Array,
        };
        Kind kind;
        uint32_t object; // the record, the list's item array, or the array
        Value target;
        const TypeInfo* type;
    };

    void Fill(const Job& job)
    {
        const NrbfObject& o = _doc.objects[job.object];
        const TypeInfo& t = *job.type;
        switch (job.kind)
        {
        case Job::Kind::Record:
            FillMembers(*t.Class(), const_cast<void*>(t.Identity(job.target)), o, 0);
            return;
        case Job::Kind::List:
        case Job::Kind::Array:
        {
            size_t count = t.Count(job.target);
            for (size_t i = 0; i < count && i < o.values.size(); ++i)
            {
                Value element = Slot(t.ElementType(), o.values[i], "element", 0);
                if (!t.SetElement(job.target, i, element))
                    Fail("an element of " + t.Name() + " does not fit it");
            }
            return;
        }
        }
    }

    const NrbfFormatter& _f;
    const NrbfTypeNames& _names;
    const NrbfDocument& _doc;
    std::vector<Value> _memo;
    std::vector<const TypeInfo*> _memoType;
    std::vector<bool> _used;
    std::deque<Job> _jobs;
    std::unordered_map<const TypeInfo*, std::string> _classNames;
    std::vector<const TypeInfo*> _layoutType;    // the type each layout was matched against
    std::vector<const TypeInfo*> _layoutNatural; // the type each layout's name stands for
    std::vector<bool> _naturalKnown;
    std::vector<const NrbfSurrogateSelector::Entry*> _layoutSurrogate;
    std::vector<bool> _surrogateKnown;
    std::unordered_map<std::pair<const ClassInfo*, uint32_t>, std::unique_ptr<BindPlan>, PlanKeyHash> _plans;
};

} // namespace

NrbfResult<Value> NrbfFormatter::FromDocument(const NrbfDocument& document, const TypeInfo& rootType) const
{
    try
    {
        GraphDecoder decoder(*this, document);
        return NrbfResult<Value>::Success(decoder.Run(rootType));
    }
    catch (const DecodeError& e)
    {
        return NrbfResult<Value>::Failure(e.message);
    }
    catch (const std::bad_alloc&)
    {
        return NrbfResult<Value>::Failure("out of memory while decoding");
    }
}

NrbfResult<Value> NrbfFormatter::Deserialize(std::span<const uint8_t> bytes, const TypeInfo& rootType,
                                             const NrbfReadLimits& limits) const
{
    NrbfResult<NrbfDocument> doc = NrbfReader::Read(bytes, limits);
    if (!doc)
        return NrbfResult<Value>::Failure(doc.error);
    return FromDocument(doc.value, rootType);
}

} // namespace engine
