// Deserialising: bytes to the neutral tree, and the tree onto the engine's values. Only this step
// creates anything, and only values of types the game declares.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <unordered_map>

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/reflect/List.h"
#include "engine/reflect/NumberCast.h"
#include "engine/reflect/ObjectType.h"
#include "engine/reflect/PairParts.h"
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
        _objects.resize(doc.objects.size());
        _layouts.resize(doc.layouts.size());
        // Every record, list and array is one job; one plan per layout takes a slot per member.
        _jobs.reserve(std::min<size_t>(doc.objects.size(), 256));
        size_t members = 0;
        for (const NrbfClassLayout& l : doc.layouts)
            members += l.memberNames.size();
        _planMembers.reserve(members);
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
        // First in, first out; filling a job may add more.
        for (size_t next = 0; next < _jobs.size(); ++next)
        {
            Job job = std::move(_jobs[next]);
            Fill(job);
        }
        return root;
    }

private:
    // Where the fixed members of a surrogate's value go, matched to one layout.
    struct FixedSlot
    {
        int32_t index; // of the layout member; -1: the layout has none of that name
        size_t offset;
    };
    // A run of _fixedSlots.
    struct FixedPlan
    {
        size_t start = 0;
        size_t count = 0;
    };

    [[noreturn]] static void Fail(std::string message) { throw DecodeError{std::move(message)}; }

    const std::string& ClassNameOf(const TypeInfo& t) const { return _names.CachedClassName(t); }

    std::string StreamName(const NrbfObject& o) const
    {
        if (o.isArray)
            return NrbfTypeNames::ArrayName(_doc.ElementTypeName(o), static_cast<int>(o.lengths.size()));
        return _doc.layouts[o.layout].name;
    }

    // Whether StreamName(o) is `name`, without building the element type's name.
    bool StreamNameIs(const NrbfObject& o, std::string_view name) const
    {
        if (!o.isArray)
            return _doc.layouts[o.layout].name == name;
        const std::string suffix = NrbfTypeNames::ArrayName({}, static_cast<int>(o.lengths.size()));
        return name.ends_with(suffix) && _doc.ElementTypeNameIs(o, name.substr(0, name.size() - suffix.size()));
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
        LayoutState& state = _layouts[layout];
        if (state.naturalKnown)
            return state.natural;
        const TypeInfo* type = nullptr;
        if (const auto* entry = SurrogateOf(layout))
            type = entry->type;
        else
            type = _names.FindClass(_doc.layouts[layout].name);
        state.natural = type;
        state.naturalKnown = true;
        return type;
    }

    // The surrogate registered for a class layout's name, looked up once per layout.
    const NrbfSurrogateSelector::Entry* SurrogateOf(uint32_t layout)
    {
        LayoutState& state = _layouts[layout];
        if (!state.surrogateKnown)
        {
            state.surrogate = _f.Selector().FindName(_doc.layouts[layout].name, _f.Context());
            state.surrogateKnown = true;
        }
        return state.surrogate;
    }

    const std::string& StringOf(const NrbfValue& v) const
    {
        if (v.index >= _doc.strings.size())
            Fail("a reference to a missing string");
        return _doc.strings[v.index];
    }

    // Calls `use` with a stream number as the C++ type the game reads it as.
    template <class Use>
    static decltype(auto) WithNatural(const NrbfValue& v, std::string_view where, Use&& use)
    {
        switch (v.primitive)
        {
        case NrbfPrimitiveType::Boolean: return use(v.AsBool());
        case NrbfPrimitiveType::Byte: return use(static_cast<uint8_t>(v.bits));
        case NrbfPrimitiveType::SByte: return use(static_cast<int8_t>(v.AsInt64()));
        case NrbfPrimitiveType::Char: return use(v.bits < 0x80 ? static_cast<char>(v.bits) : '?');
        case NrbfPrimitiveType::Int16: return use(static_cast<int16_t>(v.AsInt64()));
        case NrbfPrimitiveType::UInt16: return use(static_cast<uint16_t>(v.bits));
        case NrbfPrimitiveType::Int32: return use(static_cast<int32_t>(v.AsInt64()));
        case NrbfPrimitiveType::UInt32: return use(static_cast<uint32_t>(v.bits));
        case NrbfPrimitiveType::Int64: return use(v.AsInt64());
        case NrbfPrimitiveType::UInt64: return use(v.bits);
        case NrbfPrimitiveType::Single: return use(v.AsSingle());
        case NrbfPrimitiveType::Double: return use(v.AsDouble());
        default: break;
        }
        Fail(std::string(where) + ": values of type " + std::string(NrbfPrimitiveName(v.primitive)) +
             " are not used by the game");
    }

    static bool IsNaturalPrimitive(NrbfPrimitiveType p)
    {
        switch (p)
        {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
        case NrbfPrimitiveType::Char:
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Single:
        case NrbfPrimitiveType::Double: return true;
        default: return false;
        }
    }

    static Value NaturalPrimitive(const NrbfValue& v, std::string_view where)
    {
        return WithNatural(v, where, [](auto n) { return Value::From<decltype(n)>(n); });
    }

    // A number's value as Value::ToInt64 and Value::ToDouble give it for a boxed N.
    template <class N>
    static int64_t NumberToInt64(N n)
    {
        if constexpr (std::is_floating_point_v<N>)
            return TruncatedInt64(n);
        else
            return static_cast<int64_t>(n);
    }
    template <class N>
    static double NumberToDouble(N n)
    {
        if constexpr (std::is_floating_point_v<N>)
            return static_cast<double>(n);
        else
            return static_cast<double>(static_cast<int64_t>(n));
    }

    // `n` as a T the way ConvertValue converts a boxed N; false where it gives no value (chars
    // are only ever read from chars).
    template <class T, class N>
    static bool ConvertNumber(N n, T& out)
    {
        if constexpr (std::is_same_v<T, N>)
            out = n;
        else if constexpr (std::is_same_v<T, char>)
            return false;
        else if constexpr (std::is_floating_point_v<T>)
            out = static_cast<T>(NumberToDouble(n));
        else
            out = static_cast<T>(NumberToInt64(n));
        return true;
    }

    // Writes a stream number into the T stored at `at`; false where no conversion applies.
    template <class T>
    static bool NumberInto(void* at, const NrbfValue& v, std::string_view where)
    {
        return WithNatural(v, where, [at](auto n) { return ConvertNumber<T>(n, *static_cast<T*>(at)); });
    }

    // ---- values of a known type ----
    static void CheckDepth(std::string_view where, int depth)
    {
        if (depth > kMaxNesting)
            Fail(std::string(where) + ": values are nested more than " + std::to_string(kMaxNesting) + " deep");
    }

    // Value types written as objects: enumerations, structures, pairs and engine values.
    static bool IsInlineKind(TypeKind k)
    {
        return k == TypeKind::Enum || k == TypeKind::Struct || k == TypeKind::Pair || k == TypeKind::EngineValue;
    }

    // The object of a value-type value, which a stream may use only once.
    const NrbfObject& InlineObject(const TypeInfo& t, const NrbfValue& v, std::string_view where)
    {
        if (v.IsNull())
            Fail(std::string(where) + ": null where a " + t.Name() + " is expected");
        if (!v.IsObject())
            Fail(std::string(where) + ": expected a " + t.Name() + ", found " + Describe(v));
        const NrbfObject& o = ObjectOf(v, where);
        // Value-type records are written inline, once each; a second use is a crafted loop.
        bool& used = _objects[v.index].used;
        if (used)
            Fail(std::string(where) + ": value-type object " + std::to_string(o.streamId) + " is used twice");
        used = true;
        return o;
    }

    // A class layout matched against a type once stays matched; arrays are compared by name.
    void MatchLayout(const TypeInfo& t, const NrbfObject& o, std::string_view where)
    {
        if (!o.isArray && _layouts[o.layout].matched == &t)
            return;
        const std::string& expected = ClassNameOf(t);
        if (!StreamNameIs(o, expected))
            Fail(std::string(where) + ": expected a " + expected + ", found a " + StreamName(o));
        if (!o.isArray)
            _layouts[o.layout].matched = &t;
    }

    int64_t EnumNumber(const NrbfObject& o, std::string_view where) const
    {
        if (!_doc.IsEnumValue(o))
            Fail(std::string(where) + ": enumeration " + StreamName(o) + " without its value__ number");
        return WithNatural(o.values[0], where, [](auto n) { return NumberToInt64(n); });
    }

    std::pair<const NrbfValue*, const NrbfValue*> PairMembers(const NrbfObject& o, std::string_view where)
    {
        const NrbfValue* key = MemberOf(o, Known::Key);
        const NrbfValue* value = MemberOf(o, Known::Value);
        if (!key || !value)
            Fail(std::string(where) + ": a pair without its key or value");
        return {key, value};
    }

    Value Typed(const TypeInfo& t, const NrbfValue& v, std::string_view where, int depth)
    {
        CheckDepth(where, depth);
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
        if (IsInlineKind(k))
        {
            const NrbfObject& o = InlineObject(t, v, where);
            if (k == TypeKind::EngineValue)
            {
                FixedPlan plan;
                if (!FixedPlanFor(t, o, plan) || !AllPlain(o))
                    return Surrogate(t, v, o, where, depth);
                Value out = t.Default();
                WriteFixed(plan, o, out.RawMutable(), where);
                return out;
            }
            MatchLayout(t, o, where);
            if (k == TypeKind::Enum)
                return static_cast<const EnumTypeBase&>(t).FromNumber(EnumNumber(o, where));
            if (k == TypeKind::Struct)
            {
                Value s = t.Default();
                FillMembers(*t.Class(), s.RawMutable(), o, depth + 1);
                return s;
            }
            const auto& pair = static_cast<const PairTypeBase&>(t);
            auto [key, value] = PairMembers(o, where);
            // The value before the key, as pairs have always been read: it decides which fault of
            // a crafted pair is reported.
            Value second = Slot(pair.ValueType(), *value, "value", depth + 1);
            Value first = Slot(pair.KeyType(), *key, "key", depth + 1);
            return pair.Make(first, second);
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
        ObjectState& state = _objects[v.index];
        if (shared && state.memoType)
        {
            if (state.memoType != &t)
                Fail(std::string(where) + ": object " + std::to_string(o.streamId) + " is read as a " + t.Name() +
                     " and as a " + state.memoType->Name());
            return state.memo;
        }
        if (!shared)
        {
            if (state.used)
                Fail(std::string(where) + ": value-type object " + std::to_string(o.streamId) + " is used twice");
            state.used = true;
        }

        if (k == TypeKind::ObjectRef || k == TypeKind::AssetRef)
            return Surrogate(t, v, o, where, depth);

        MatchLayout(t, o, where);
        switch (k)
        {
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
        case TypeKind::List: return ListShell(t, v, o, where);
        case TypeKind::Array: return ArrayShell(t, v, o, where);
        default: Fail(std::string(where) + ": values of type " + t.Name() + " cannot be read");
        }
    }

    // ---- values decoded where they are stored ----
    // Decodes `v` straight into the value of type `t` stored at `at` (a field, an element, a pair's
    // key or value); `access` is how that storage takes a boxed value. Only what is boxed anyway
    // (records, lists, arrays, engine objects, values of the root object type) goes through a box.
    // False when the value does not fit the storage.
    bool Into(const TypeInfo& t, void* at, const ValueAccess& access, const NrbfValue& v, std::string_view where,
              int depth)
    {
        TypeKind k = t.Kind();
        if (k == TypeKind::Object)
        {
            if (&access != &kValueAccess<Value>)
                return Store(t, at, access, Slot(t, v, where, depth));
            *static_cast<Value*>(at) = Natural(v, where, depth);
            return true;
        }
        CheckDepth(where, depth);
        if (IsPrimitiveKind(k))
        {
            if (!v.IsPrimitive())
                Fail(std::string(where) + ": expected " + t.Name() + ", found " + Describe(v));
            int written = NumberAt(t, at, v, where);
            if (written == 0)
                Fail(std::string(where) + ": expected " + t.Name() + ", found " + Describe(v));
            return written > 0 || Store(t, at, access, Typed(t, v, where, depth));
        }
        if (k == TypeKind::String && StringInto(t, at, v, where))
            return true;
        if (!IsInlineKind(k))
            return Store(t, at, access, Typed(t, v, where, depth));

        const NrbfObject& o = InlineObject(t, v, where);
        if (k == TypeKind::EngineValue)
            return SurrogateInto(t, at, access, v, o, where, depth);
        MatchLayout(t, o, where);
        if (k == TypeKind::Enum)
            return EnumInto(t, at, access, EnumNumber(o, where));
        if (k == TypeKind::Struct)
        {
            // Fields the stream lacks take the structure's defaults, not what the storage held.
            if (!Store(t, at, access, DefaultOf(t, o.layout)))
                return false;
            FillMembers(*t.Class(), at, o, depth + 1);
            return true;
        }
        const auto& pair = static_cast<const PairTypeBase&>(t);
        auto [key, value] = PairMembers(o, where);
        // A copy: the value may hold pairs of another type, which take the cache over.
        const PairRead parts = PartsOf(pair, at);
        auto* bytes = static_cast<unsigned char*>(at);
        // The value before the key, as Typed reads them.
        PartInto(*parts.value, bytes + parts.valueOffset, *parts.valueAccess, *value, "value", depth + 1);
        PartInto(*parts.key, bytes + parts.keyOffset, *parts.keyAccess, *key, "key", depth + 1);
        return true;
    }

    // What Into uses of a pair type, asked once for each run of pairs of one type. A pair's key
    // and value lie at the same offsets in every pair of its type.
    struct PairRead : PairParts
    {
        std::ptrdiff_t keyOffset = 0;
        std::ptrdiff_t valueOffset = 0;
    };

    const PairRead& PartsOf(const PairTypeBase& pair, void* at)
    {
        if (_pair.pair != &pair)
        {
            const auto* base = static_cast<const unsigned char*>(at);
            _pair = {PairParts::Of(pair), static_cast<const unsigned char*>(pair.KeyAt(at)) - base,
                     static_cast<const unsigned char*>(pair.ValueAt(at)) - base};
        }
        return _pair;
    }

    // A pair's key or value; one that does not fit is left at its default.
    void PartInto(const TypeInfo& t, void* at, const ValueAccess& access, const NrbfValue& v, std::string_view where,
                  int depth)
    {
        if (!Into(t, at, access, v, where, depth))
            access.store(at, t.Default());
    }

    // A decoded boxed value put where it goes, converted as a field converts what it is given.
    static bool Store(const TypeInfo& t, void* at, const ValueAccess& access, const Value& value)
    {
        if (value.Type() == &t)
            return access.store(at, value);
        Value converted = ConvertValue(value, t);
        return converted.HasValue() && access.store(at, converted);
    }

    // The default value of the type a layout was matched to, made once per layout.
    const Value& DefaultOf(const TypeInfo& t, uint32_t layout)
    {
        Value& d = _layouts[layout].defaultValue;
        if (d.Type() != &t)
            d = t.Default();
        return d;
    }

    // A number written into storage of its descriptor's own C++ type: 1 when written, 0 when no
    // conversion applies, -1 for a descriptor of another type (then the boxed path decides).
    static int NumberAt(const TypeInfo& t, void* at, const NrbfValue& v, std::string_view where)
    {
        return WithNumberType(
            t.Kind(), [&](auto type) { return OwnNumberAt<typename decltype(type)::type>(t, at, v, where); }, -1);
    }
    template <class T>
    static int OwnNumberAt(const TypeInfo& t, void* at, const NrbfValue& v, std::string_view where)
    {
        if (&t != &TypeOf<T>())
            return -1;
        return NumberInto<T>(at, v, where) ? 1 : 0;
    }

    // Plain and nullable strings; false for a string type of another storage.
    bool StringInto(const TypeInfo& t, void* at, const NrbfValue& v, std::string_view where)
    {
        bool plain = &t == _stringType;
        if (!plain && &t != _nullableStringType)
            return false;
        if (!v.IsNull() && !v.IsString())
            Fail(std::string(where) + ": expected a string, found " + Describe(v));
        if (plain)
        {
            auto& s = *static_cast<std::string*>(at);
            if (v.IsNull())
                s.clear();
            else
                s.assign(StringOf(v));
            return true;
        }
        auto& s = *static_cast<std::optional<std::string>*>(at);
        if (v.IsNull())
            s.reset();
        else if (s)
            s->assign(StringOf(v));
        else
            s.emplace(StringOf(v));
        return true;
    }

    // An enumeration stored as its number's low bytes, as a cast to the enumeration keeps them.
    static bool EnumInto(const TypeInfo& t, void* at, const ValueAccess& access, int64_t n)
    {
        switch (static_cast<const EnumTypeBase&>(t).ByteSize())
        {
        case 1: return CopyLowBytes<uint8_t>(at, n);
        case 2: return CopyLowBytes<uint16_t>(at, n);
        case 4: return CopyLowBytes<uint32_t>(at, n);
        case 8: return CopyLowBytes<uint64_t>(at, n);
        default: return Store(t, at, access, static_cast<const EnumTypeBase&>(t).FromNumber(n));
        }
    }
    template <class U>
    static bool CopyLowBytes(void* at, int64_t n)
    {
        U low = static_cast<U>(n);
        std::memcpy(at, &low, sizeof low);
        return true;
    }

    // Vectors, rotations and colours whose surrogate lists its float members are written where the
    // value is stored, read as its SetObjectData reads them: each member found by name, a number
    // converted to float, a missing or non-number member as 0. Members that are objects (or other
    // strange things a crafted file holds) go through the surrogate, which reports them as before.
    bool SurrogateInto(const TypeInfo& t, void* at, const ValueAccess& access, const NrbfValue& v,
                       const NrbfObject& o, std::string_view where, int depth)
    {
        FixedPlan plan;
        if (!FixedPlanFor(t, o, plan) || !AllPlain(o))
            return Store(t, at, access, Surrogate(t, v, o, where, depth));
        if (!Store(t, at, access, DefaultOf(t, o.layout)))
            return false;
        WriteFixed(plan, o, at, where);
        return true;
    }

    void WriteFixed(FixedPlan plan, const NrbfObject& o, void* at, std::string_view where) const
    {
        auto* bytes = static_cast<unsigned char*>(at);
        for (size_t i = 0; i < plan.count; ++i)
        {
            const FixedSlot& m = _fixedSlots[plan.start + i];
            bool found = m.index >= 0 && static_cast<size_t>(m.index) < o.values.size();
            float f = found ? SingleOf(o.values[static_cast<size_t>(m.index)], where) : 0.0f;
            std::memcpy(bytes + m.offset, &f, sizeof f);
        }
    }

    // The fixed members of a value-type object's surrogate matched to its layout, once per layout;
    // null where the surrogate decides per value, is registered for another type or is missing.
    bool FixedPlanFor(const TypeInfo& t, const NrbfObject& o, FixedPlan& plan)
    {
        if (o.isArray || !o.valueType)
            return false;
        LayoutState& state = _layouts[o.layout];
        if (!state.fixedKnown)
        {
            state.fixedKnown = true;
            const auto* entry = SurrogateOf(o.layout);
            static const std::vector<NrbfFixedMember> none;
            const auto& fixed = entry ? entry->surrogate->FixedMembers() : none;
            bool floats = !fixed.empty() && std::all_of(fixed.begin(), fixed.end(), [](const NrbfFixedMember& m) {
                return m.type == &TypeOf<float>();
            });
            if (floats)
            {
                state.fixed.start = _fixedSlots.size();
                const auto& names = _doc.layouts[o.layout].memberNames;
                for (const NrbfFixedMember& m : fixed)
                {
                    auto it = std::find(names.begin(), names.end(), m.name);
                    int32_t index = it == names.end() ? -1 : static_cast<int32_t>(it - names.begin());
                    _fixedSlots.push_back({index, m.offset});
                }
                state.fixed.count = fixed.size();
                state.fixedType = entry->type;
            }
        }
        if (state.fixedType != &t)
            return false;
        plan = state.fixed;
        return true;
    }

    // Members that the surrogate would read without building anything: nulls, strings and numbers.
    bool AllPlain(const NrbfObject& o) const
    {
        for (const NrbfValue& m : o.values)
        {
            bool plain = m.IsNull() || (m.IsPrimitive() && IsNaturalPrimitive(m.primitive)) ||
                         (m.IsString() && m.index < _doc.strings.size());
            if (!plain)
                return false;
        }
        return true;
    }

    static float SingleOf(const NrbfValue& v, std::string_view where)
    {
        if (!v.IsPrimitive())
            return 0.0f;
        return WithNatural(v, where, [](auto n) { return static_cast<float>(NumberToDouble(n)); });
    }

    // The members pairs and lists are read by, found by name once per layout.
    enum class Known
    {
        Key,
        Value,
        Items,
        Size,
        Version,
        Count,
    };
    static constexpr int32_t kNotLooked = -2;

    const NrbfValue* MemberOf(const NrbfObject& o, Known which)
    {
        if (o.isArray)
            return nullptr;
        int32_t index = _layouts[o.layout].members[static_cast<size_t>(which)];
        if (index == kNotLooked)
            index = LookUpMember(o.layout, which);
        // As NrbfDocument::Member: the first member of that name, if the object has its value.
        if (index < 0 || static_cast<size_t>(index) >= o.values.size())
            return nullptr;
        return &o.values[static_cast<size_t>(index)];
    }
    // Once per layout and member: apart, so that the look-up above stays small.
    [[gnu::noinline]] int32_t LookUpMember(uint32_t layout, Known which)
    {
        static constexpr std::string_view kNames[] = {"key", "value", "_items", "_size", "_version"};
        const auto& names = _doc.layouts[layout].memberNames;
        auto it = std::find(names.begin(), names.end(), kNames[static_cast<size_t>(which)]);
        int32_t index = it == names.end() ? -1 : static_cast<int32_t>(it - names.begin());
        _layouts[layout].members[static_cast<size_t>(which)] = index;
        return index;
    }

    void Remember(uint32_t index, const TypeInfo& t, const Value& value)
    {
        _objects[index].memo = value;
        _objects[index].memoType = &t;
    }

    Value ListShell(const TypeInfo& t, const NrbfValue& v, const NrbfObject& o, std::string_view where)
    {
        const NrbfValue* items = MemberOf(o, Known::Items);
        const NrbfValue* size = MemberOf(o, Known::Size);
        const NrbfValue* version = MemberOf(o, Known::Version);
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
        _shape.assign(1, static_cast<size_t>(count));
        Value list = t.NewSequence(_shape);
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
        _shape.clear();
        for (int32_t l : o.lengths)
            _shape.push_back(static_cast<size_t>(l));
        Value array = t.NewSequence(_shape);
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
        // A tree made by hand, not read from a file, can hold more values than its class names.
        if (o.values.size() > layout.memberNames.size())
            Fail(std::string(where) + ": a '" + name + "' holds " + std::to_string(o.values.size()) +
                 " values for " + std::to_string(layout.memberNames.size()) + " members");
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
        const BindPlan plan = PlanFor(cls, o.layout);
        for (size_t i = 0; i < o.values.size() && i < plan.count; ++i)
        {
            // Members the class no longer has are left out; fields the stream lacks keep their defaults.
            // By index: a structure member's own plan may add to the list while this one is read.
            const NrbfTypeNames::RecordMember* m = _planMembers[plan.start + i];
            if (!m)
                continue;
            const FieldInfo& field = *m->field;
            if (!Into(*field.type, field.Address(self), *field.values, o.values[i], m->name, depth))
                Fail(cls.FullName() + "." + m->name + ": the value does not fit the field");
        }
    }

    // Which field each member of a class layout goes to (a run of _planMembers, null where the class
    // has no such field), worked out once per layout and class.
    struct BindPlan
    {
        size_t start = 0;
        size_t count = 0;
    };

    BindPlan PlanFor(const ClassInfo& cls, uint32_t layoutIndex)
    {
        LayoutState& state = _layouts[layoutIndex];
        if (state.planClass == &cls)
            return state.plan;
        // A layout read as a second class (only crafted files do that) keeps its other plans aside.
        auto key = std::make_pair(&cls, layoutIndex);
        if (state.planClass)
            if (auto it = _otherPlans.find(key); it != _otherPlans.end())
                return it->second;
        BindPlan plan{_planMembers.size(), _doc.layouts[layoutIndex].memberNames.size()};
        const auto& fields = NrbfTypeNames::CachedRecordMembers(cls);
        for (const std::string& name : _doc.layouts[layoutIndex].memberNames)
        {
            const NrbfTypeNames::RecordMember* found = nullptr;
            for (const auto& m : fields)
                if (m.name == name)
                {
                    found = &m;
                    break;
                }
            _planMembers.push_back(found);
        }
        if (state.planClass)
            _otherPlans.emplace(key, plan);
        else
        {
            state.planClass = &cls;
            state.plan = plan;
        }
        return plan;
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
            const TypeInfo& element = t.ElementType();
            const ValueAccess* access = t.ElementAccess();
            size_t count = t.Count(job.target);
            for (size_t i = 0; i < count && i < o.values.size(); ++i)
            {
                void* at = access ? const_cast<void*>(t.ElementAddress(job.target, i)) : nullptr;
                bool fits = at ? Into(element, at, *access, o.values[i], "element", 0)
                               : t.SetElement(job.target, i, Slot(element, o.values[i], "element", 0));
                if (!fits)
                    Fail("an element of " + t.Name() + " does not fit it");
            }
            return;
        }
        }
    }

    const NrbfFormatter& _f;
    const NrbfTypeNames& _names;
    const NrbfDocument& _doc;
    // What is known of each object of the document.
    struct ObjectState
    {
        Value memo; // shared objects: the value read, of type memoType
        const TypeInfo* memoType = nullptr;
        bool used = false; // value-type objects: read once already
    };
    // What is worked out once per class layout of the document.
    struct LayoutState
    {
        const TypeInfo* matched = nullptr; // the type the layout was matched against
        const TypeInfo* natural = nullptr; // the type the layout's name stands for
        bool naturalKnown = false;
        bool surrogateKnown = false;
        bool fixedKnown = false;
        const NrbfSurrogateSelector::Entry* surrogate = nullptr;
        Value defaultValue; // the default of the value type the layout was matched to
        const TypeInfo* fixedType = nullptr; // the type its fixed plan's surrogate is registered for
        FixedPlan fixed;
        const ClassInfo* planClass = nullptr;
        BindPlan plan;
        std::array<int32_t, static_cast<size_t>(Known::Count)> members = KnownUnlooked();
    };
    static std::array<int32_t, static_cast<size_t>(Known::Count)> KnownUnlooked()
    {
        std::array<int32_t, static_cast<size_t>(Known::Count)> unknown;
        unknown.fill(kNotLooked);
        return unknown;
    }

    std::vector<ObjectState> _objects;
    std::vector<LayoutState> _layouts;
    std::vector<Job> _jobs;
    std::vector<FixedSlot> _fixedSlots;
    std::vector<const NrbfTypeNames::RecordMember*> _planMembers;
    std::vector<size_t> _shape; // the lengths of the list or array being made
    PairRead _pair;             // the pair type read last
    const TypeInfo* const _stringType = &TypeOf<std::string>();
    const TypeInfo* const _nullableStringType = &TypeOf<std::optional<std::string>>();
    std::unordered_map<std::pair<const ClassInfo*, uint32_t>, BindPlan, PlanKeyHash> _otherPlans;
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
