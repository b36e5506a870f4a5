// Serialising: engine values to the neutral tree, and the tree to bytes.

#include "engine/serialization/NrbfFormatter.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "engine/object/Component.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/reflect/List.h"
#include "engine/reflect/ObjectType.h"
#include "engine/serialization/NrbfWriter.h"

namespace engine
{
namespace
{

struct EncodeError
{
    std::string message;
};

constexpr int kMaxNesting = 256;

bool IsPrimitiveKind(TypeKind k) { return k >= TypeKind::Bool && k <= TypeKind::Double; }

NrbfPrimitiveType PrimitiveOf(TypeKind k)
{
    switch (k)
    {
    case TypeKind::Bool: return NrbfPrimitiveType::Boolean;
    case TypeKind::Char: return NrbfPrimitiveType::Char;
    case TypeKind::Int8: return NrbfPrimitiveType::SByte;
    case TypeKind::UInt8: return NrbfPrimitiveType::Byte;
    case TypeKind::Int16: return NrbfPrimitiveType::Int16;
    case TypeKind::UInt16: return NrbfPrimitiveType::UInt16;
    case TypeKind::Int32: return NrbfPrimitiveType::Int32;
    case TypeKind::UInt32: return NrbfPrimitiveType::UInt32;
    case TypeKind::Int64: return NrbfPrimitiveType::Int64;
    case TypeKind::UInt64: return NrbfPrimitiveType::UInt64;
    case TypeKind::Float: return NrbfPrimitiveType::Single;
    case TypeKind::Double: return NrbfPrimitiveType::Double;
    default: return NrbfPrimitiveType::None;
    }
}

// Open-addressed tables for the two look-ups every value makes: objects written already (by the
// address of the shared value) and strings written already (by their text, kept only once, in the
// document). Neither allocates per entry.
class PointerIndex
{
public:
    const uint32_t* Find(const void* key) const
    {
        if (_slots.empty())
            return nullptr;
        for (size_t i = Hash(key) & Mask();; i = (i + 1) & Mask())
        {
            if (_slots[i].key == key)
                return &_slots[i].value;
            if (!_slots[i].key)
                return nullptr;
        }
    }

    // Room for `n` entries without growing.
    void Reserve(size_t n)
    {
        if (n * 2 > _slots.size())
            Grow(std::bit_ceil(n * 2));
    }

    void Add(const void* key, uint32_t value)
    {
        if ((_count + 1) * 2 > _slots.size())
            Grow(_slots.empty() ? 64 : _slots.size() * 2);
        size_t i = Hash(key) & Mask();
        while (_slots[i].key && _slots[i].key != key)
            i = (i + 1) & Mask();
        if (!_slots[i].key)
            ++_count;
        _slots[i] = {key, value};
    }

private:
    struct Slot
    {
        const void* key = nullptr;
        uint32_t value = 0;
    };
    static size_t Hash(const void* p)
    {
        auto v = reinterpret_cast<uintptr_t>(p);
        return static_cast<size_t>((v >> 4) * 0x9e3779b97f4a7c15ull >> 16);
    }
    size_t Mask() const { return _slots.size() - 1; }
    void Grow(size_t size)
    {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(size, Slot{});
        _count = 0;
        for (const Slot& s : old)
            if (s.key)
                Add(s.key, s.value);
    }

    std::vector<Slot> _slots;
    size_t _count = 0;
};

class StringIndex
{
public:
    // Room for `n` entries without growing.
    void Reserve(size_t n)
    {
        if (n * 2 > _slots.size())
            Grow(std::bit_ceil(n * 2));
    }

    // The document's index of `text`, adding it on first use.
    uint32_t Intern(NrbfDocument& doc, const std::string& text)
    {
        if ((_count + 1) * 2 > _slots.size())
            Grow(_slots.empty() ? 64 : _slots.size() * 2);
        size_t hash = std::hash<std::string_view>()(text);
        size_t i = hash & Mask();
        for (; _slots[i].index; i = (i + 1) & Mask())
            if (_slots[i].hash == hash && doc.strings[_slots[i].index - 1] == text)
                return _slots[i].index - 1;
        uint32_t index = doc.AddString(text);
        _slots[i] = {hash, index + 1};
        ++_count;
        return index;
    }

private:
    struct Slot
    {
        size_t hash = 0;
        uint32_t index = 0; // one more than the document's index; 0: free
    };
    size_t Mask() const { return _slots.size() - 1; }
    void Grow(size_t size)
    {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(size, Slot{});
        for (const Slot& s : old)
            if (s.index)
            {
                size_t i = s.hash & Mask();
                while (_slots[i].index)
                    i = (i + 1) & Mask();
                _slots[i] = s;
            }
    }

    std::vector<Slot> _slots;
    size_t _count = 0;
};

class GraphEncoder
{
public:
    GraphEncoder(const NrbfFormatter& formatter) : _f(formatter), _names(formatter.TypeNames()) {}

    NrbfDocument Run(const Value& root)
    {
        if (!root.HasValue() || root.IsNull())
            Fail("the root is null");
        // A game writes the same kinds of file again and again, each about as big as the last of
        // its kind: room for that many objects and strings spares regrowing the document.
        static thread_local std::unordered_map<const TypeInfo*, std::pair<size_t, size_t>> lastSizes;
        std::pair<size_t, size_t>& last = lastSizes[root.Type()];
        _doc.objects.reserve(last.first);
        _doc.strings.reserve(last.second);
        _shared.Reserve(last.first / 4);
        _strings.Reserve(last.second);
        NrbfDocument document = Encode(root);
        last = {document.objects.size(), document.strings.size()};
        return document;
    }

private:
    NrbfDocument Encode(const Value& root)
    {
        NrbfValue r = Slot(*root.Type(), root, 0);
        if (!r.IsObject() || _doc.objects[r.index].valueType)
            Fail("the root must be a record, a list or an array, not " + root.Type()->Name());
        _doc.root = r;
        return std::move(_doc);
    }

    [[noreturn]] static void Fail(std::string message) { throw EncodeError{std::move(message)}; }

    int32_t LibraryIndex(const std::string& name)
    {
        return name.empty() ? -1 : static_cast<int32_t>(_doc.AddLibrary(name));
    }

    uint32_t String(const std::string& text)
    {
        return _strings.Intern(_doc, text);
    }

    // ---- member types ----
    const NrbfSurrogateSelector::Entry* SurrogateFor(const TypeInfo& type) const
    {
        return _f.Selector().Find(type, _f.Context());
    }

    NrbfTypeSpec Spec(const TypeInfo& t)
    {
        TypeKind k = t.Kind();
        if (IsPrimitiveKind(k))
            return NrbfTypeSpec::Primitive(PrimitiveOf(k));
        switch (k)
        {
        case TypeKind::String: return NrbfTypeSpec::String();
        case TypeKind::Object:
        case TypeKind::Delegate: return NrbfTypeSpec::Object();
        case TypeKind::Enum:
        case TypeKind::Record:
        case TypeKind::Struct: return NrbfTypeSpec::Class(_names.ClassName(t), LibraryIndex(_names.Library(t)));
        case TypeKind::List:
        case TypeKind::Pair: return NrbfTypeSpec::SystemClass(_names.ClassName(t));
        case TypeKind::Array: return ArraySpec(t.ElementType(), t.Rank());
        case TypeKind::EngineValue:
        case TypeKind::ObjectRef:
        case TypeKind::AssetRef:
            // Even a null member of such a type cannot be written without a surrogate.
            if (!SurrogateFor(t))
                Fail("type " + t.Name() + " is not serialisable and has no surrogate");
            return NrbfTypeSpec::Class(_names.ClassName(t), LibraryIndex(_names.Library(t)));
        default: Fail("values of type " + t.Name() + " cannot be saved");
        }
    }

    NrbfTypeSpec ArraySpec(const TypeInfo& element, int rank)
    {
        if (rank == 1)
        {
            if (element.Kind() == TypeKind::String)
                return NrbfTypeSpec::StringArray();
            if (element.Kind() == TypeKind::Object)
                return NrbfTypeSpec::ObjectArray();
            if (IsPrimitiveKind(element.Kind()))
                return NrbfTypeSpec::PrimitiveArray(PrimitiveOf(element.Kind()));
        }
        Spec(element); // refuses element types that cannot be written
        std::string name = NrbfTypeNames::ArrayName(_names.ClassName(element), rank);
        std::string library = _names.Library(element);
        if (library.empty())
            return NrbfTypeSpec::SystemClass(std::move(name));
        return NrbfTypeSpec::Class(std::move(name), LibraryIndex(library));
    }

    uint32_t Layout(const std::string& key, NrbfClassLayout layout)
    {
        auto it = _layouts.find(key);
        if (it != _layouts.end())
            return it->second;
        uint32_t index = _doc.AddLayout(std::move(layout));
        _layouts.emplace(key, index);
        return index;
    }

    // ---- values ----
    NrbfValue Slot(const TypeInfo& declared, const Value& v, int depth)
    {
        if (declared.Kind() != TypeKind::Object)
            return Typed(declared, v, depth);
        const Value* inner = v.As<Value>();
        const Value& value = inner ? *inner : v;
        if (!value.HasValue() || value.IsNull())
            return NrbfValue::Null();
        if (value.Type()->Kind() == TypeKind::Object)
            Fail("a value of the root object type holds another such value");
        return Typed(*value.Type(), value, depth);
    }

    NrbfValue Typed(const TypeInfo& t, const Value& given, int depth)
    {
        if (depth > kMaxNesting)
            Fail("values are nested more than " + std::to_string(kMaxNesting) + " deep");
        // The given value itself where it has the type already: most do, and a copy costs a count.
        Value holder;
        if (!given.HasValue())
            holder = t.Default();
        const Value& held = given.HasValue() ? given : holder;
        if (held.Type() != &t)
        {
            Value converted = ConvertValue(held, t);
            if (!converted.HasValue())
                Fail("a member of type " + t.Name() + " holds a " + held.Type()->Name());
            holder = std::move(converted);
        }
        const Value& v = held.Type() == &t ? held : holder;
        TypeKind k = t.Kind();
        if (IsPrimitiveKind(k))
            return Primitive(k, v);
        switch (k)
        {
        case TypeKind::String:
            if (const auto* s = v.As<std::string>())
                return NrbfValue::String(String(*s));
            if (const auto* o = v.As<std::optional<std::string>>(); o && o->has_value())
                return NrbfValue::String(String(**o));
            return NrbfValue::Null();
        case TypeKind::Enum: return Enum(t, v);
        case TypeKind::Record: return Record(t, v, depth);
        case TypeKind::Struct: return Struct(t, v, depth);
        case TypeKind::List: return ListValue(t, v, depth);
        case TypeKind::Pair: return Pair(t, v, depth);
        case TypeKind::Array: return ArrayValue(t, v, depth);
        case TypeKind::EngineValue:
        case TypeKind::ObjectRef:
        case TypeKind::AssetRef: return Surrogate(t, v, depth);
        case TypeKind::Delegate:
            if (v.IsNull())
                return NrbfValue::Null();
            Fail("a delegate with handlers cannot be saved");
        default: Fail("values of type " + t.Name() + " cannot be saved");
        }
    }

    static NrbfValue Primitive(TypeKind k, const Value& v)
    {
        switch (k)
        {
        case TypeKind::Bool: return NrbfValue::Bool(v.Get<bool>());
        case TypeKind::Char:
            return NrbfValue::Primitive(NrbfPrimitiveType::Char, static_cast<unsigned char>(v.Get<char>()));
        case TypeKind::Float: return NrbfValue::Single(v.Get<float>());
        case TypeKind::Double: return NrbfValue::Double(v.Get<double>());
        case TypeKind::UInt64: return NrbfValue::Primitive(NrbfPrimitiveType::UInt64, v.Get<uint64_t>());
        default:
        {
            int64_t i = 0;
            v.ToInt64(i);
            uint64_t bits = static_cast<uint64_t>(i);
            // Unsigned values keep their own bits, not a sign extension.
            if (k == TypeKind::UInt8 || k == TypeKind::UInt16 || k == TypeKind::UInt32)
                bits &= k == TypeKind::UInt8 ? 0xffu : k == TypeKind::UInt16 ? 0xffffu : 0xffffffffu;
            return NrbfValue::Primitive(PrimitiveOf(k), bits);
        }
        }
    }

    NrbfValue Enum(const TypeInfo& t, const Value& v)
    {
        bool wide = static_cast<const EnumTypeBase&>(t).ByteSize() > 4;
        uint32_t l = TypeLayout(t, [this, wide](const TypeInfo& type) {
            std::string name = _names.ClassName(type);
            NrbfClassLayout layout;
            layout.name = name;
            layout.library = LibraryIndex(_names.Library(type));
            layout.memberNames = {"value__"};
            layout.memberTypes = {NrbfTypeSpec::Primitive(wide ? NrbfPrimitiveType::Int64 : NrbfPrimitiveType::Int32)};
            return Layout(name, std::move(layout));
        });
        uint32_t index = _doc.AddClassObject(l, true);
        int64_t n = static_cast<const EnumTypeBase&>(t).ToNumber(v);
        _doc.objects[index].values[0] = wide ? NrbfValue::Int64(n) : NrbfValue::Int32(static_cast<int32_t>(n));
        return NrbfValue::Object(index);
    }

    // The layout of a type, built once per encode.
    template <class Build>
    uint32_t TypeLayout(const TypeInfo& t, Build&& build)
    {
        if (auto it = _typeLayouts.find(&t); it != _typeLayouts.end())
            return it->second;
        uint32_t index = build(t);
        _typeLayouts.emplace(&t, index);
        return index;
    }

    uint32_t RecordLayout(const TypeInfo& t)
    {
        return TypeLayout(t, [this](const TypeInfo& type) { return BuildRecordLayout(type); });
    }

    uint32_t BuildRecordLayout(const TypeInfo& t)
    {
        std::string name = _names.ClassName(t);
        auto it = _layouts.find(name);
        if (it != _layouts.end())
            return it->second;
        const ClassInfo* cls = t.Class();
        if (!cls)
            Fail("type " + t.Name() + " has no class description");
        NrbfClassLayout layout;
        layout.name = name;
        layout.library = LibraryIndex(_names.Library(t));
        for (const auto& m : MembersOf(*cls))
        {
            layout.memberNames.push_back(m.name);
            layout.memberTypes.push_back(Spec(*m.field->type));
        }
        return Layout(name, std::move(layout));
    }

    const std::vector<NrbfTypeNames::RecordMember>& MembersOf(const ClassInfo& cls)
    {
        auto it = _members.find(&cls);
        if (it == _members.end())
            it = _members.emplace(&cls, NrbfTypeNames::RecordMembers(cls)).first;
        return it->second;
    }

    void Members(const TypeInfo& t, const void* self, uint32_t index, int depth)
    {
        const std::vector<NrbfTypeNames::RecordMember>& members = MembersOf(*t.Class());
        for (size_t i = 0; i < members.size(); ++i)
        {
            const FieldInfo& f = *members[i].field;
            NrbfValue value = Slot(*f.type, f.Get(self), depth + 1);
            _doc.objects[index].values[i] = value;
        }
    }

    // Null for no object, the object written before for one reached again; false for a new one.
    bool Known(const void* self, NrbfValue& out) const
    {
        if (!self)
        {
            out = NrbfValue::Null();
            return true;
        }
        const uint32_t* index = _shared.Find(self);
        if (!index)
            return false;
        out = NrbfValue::Object(*index);
        return true;
    }

    NrbfValue Record(const TypeInfo& t, const Value& v, int depth)
    {
        const void* self = t.Identity(v);
        if (NrbfValue known; Known(self, known))
            return known;
        uint32_t layout = RecordLayout(t);
        uint32_t index = _doc.AddClassObject(layout, false);
        _shared.Add(self, index);
        Members(t, self, index, depth);
        return NrbfValue::Object(index);
    }

    NrbfValue Struct(const TypeInfo& t, const Value& v, int depth)
    {
        uint32_t layout = RecordLayout(t);
        uint32_t index = _doc.AddClassObject(layout, true);
        Members(t, v.Raw(), index, depth);
        return NrbfValue::Object(index);
    }

    NrbfValue Pair(const TypeInfo& t, const Value& v, int depth)
    {
        const auto& pair = static_cast<const PairTypeBase&>(t);
        NrbfValue key = Slot(pair.KeyType(), pair.Key(v), depth + 1);
        NrbfValue value = Slot(pair.ValueType(), pair.ValueOf(v), depth + 1);
        uint32_t index = _doc.AddClassObject(PairLayout(t), true);
        _doc.objects[index].values = {key, value};
        return NrbfValue::Object(index);
    }

    uint32_t PairLayout(const TypeInfo& t)
    {
        return TypeLayout(t, [this](const TypeInfo& type) { return BuildPairLayout(type); });
    }

    uint32_t BuildPairLayout(const TypeInfo& t)
    {
        const auto& pair = static_cast<const PairTypeBase&>(t);
        std::string name = _names.ClassName(t);
        if (auto it = _layouts.find(name); it != _layouts.end())
            return it->second;
        NrbfClassLayout layout;
        layout.name = name;
        layout.memberNames = {"key", "value"};
        layout.memberTypes = {Spec(pair.KeyType()), Spec(pair.ValueType())};
        return Layout(name, std::move(layout));
    }

    // What an unused slot of a list's item array holds: a default value, with null strings and
    // references, as the standard library leaves them.
    NrbfValue Padding(const TypeInfo& t, int depth)
    {
        if (depth > kMaxNesting)
            Fail("values are nested more than " + std::to_string(kMaxNesting) + " deep");
        TypeKind k = t.Kind();
        if (IsPrimitiveKind(k))
            return Primitive(k, t.Default());
        switch (k)
        {
        case TypeKind::Enum: return Enum(t, t.Default());
        case TypeKind::EngineValue: return Surrogate(t, t.Default(), depth);
        case TypeKind::Pair:
        {
            const auto& pair = static_cast<const PairTypeBase&>(t);
            NrbfValue key = Padding(pair.KeyType(), depth + 1);
            NrbfValue value = Padding(pair.ValueType(), depth + 1);
            uint32_t index = _doc.AddClassObject(PairLayout(t), true);
            _doc.objects[index].values = {key, value};
            return NrbfValue::Object(index);
        }
        case TypeKind::Struct:
        {
            uint32_t index = _doc.AddClassObject(RecordLayout(t), true);
            const auto& members = MembersOf(*t.Class());
            for (size_t i = 0; i < members.size(); ++i)
            {
                NrbfValue value = Padding(*members[i].field->type, depth + 1);
                _doc.objects[index].values[i] = value;
            }
            return NrbfValue::Object(index);
        }
        default: return NrbfValue::Null();
        }
    }

    NrbfValue ListValue(const TypeInfo& t, const Value& v, int depth)
    {
        const void* self = t.Identity(v);
        if (NrbfValue known; Known(self, known))
            return known;
        const TypeInfo& element = t.ElementType();
        const ListInfo& info = ListInfoOf(t);
        uint32_t index = _doc.AddClassObject(info.layout, false);
        _shared.Add(self, index);

        size_t count = t.Count(v);
        // The capacity a list reaches by adding its items one by one: 4, then doubling.
        size_t capacity = count == 0 ? 0 : std::max<size_t>(4, std::bit_ceil(count));
        uint32_t items = 0;
        const std::string& elementName = info.elementName;
        if (capacity == 0 && _emptyArrays.count(elementName))
            items = _emptyArrays[elementName];
        else
        {
            items = _doc.AddArray(SpecOf(element), {static_cast<int32_t>(capacity)}, NrbfArrayType::Single);
            if (capacity == 0)
                _emptyArrays.emplace(elementName, items); // one empty array per element type, as .NET shares it
            for (size_t i = 0; i < capacity; ++i)
            {
                NrbfValue e = i < count ? Slot(element, t.ElementAt(v, i), depth + 1) : Padding(element, depth + 1);
                _doc.objects[items].values[i] = e;
            }
        }
        int version = static_cast<const ListTypeBase&>(t).Version(v);
        _doc.objects[index].values = {NrbfValue::Object(items), NrbfValue::Int32(static_cast<int32_t>(count)),
                                      NrbfValue::Int32(version)};
        return NrbfValue::Object(index);
    }

    struct ListInfo
    {
        uint32_t layout;
        std::string elementName;
    };

    // A list type's layout and element name, built once per encode.
    const ListInfo& ListInfoOf(const TypeInfo& t)
    {
        if (auto it = _lists.find(&t); it != _lists.end())
            return it->second;
        const TypeInfo& element = t.ElementType();
        std::string name = _names.ClassName(t);
        NrbfClassLayout layout;
        layout.name = name;
        layout.memberNames = {"_items", "_size", "_version"};
        layout.memberTypes = {ArraySpec(element, 1), NrbfTypeSpec::Primitive(NrbfPrimitiveType::Int32),
                              NrbfTypeSpec::Primitive(NrbfPrimitiveType::Int32)};
        uint32_t index = Layout(name, std::move(layout));
        return _lists.emplace(&t, ListInfo{index, _names.ClassName(element)}).first->second;
    }

    // The member type of an element type, worked out once per encode.
    const NrbfTypeSpec& SpecOf(const TypeInfo& t)
    {
        auto it = _specs.find(&t);
        if (it == _specs.end())
            it = _specs.emplace(&t, Spec(t)).first;
        return it->second;
    }

    NrbfValue ArrayValue(const TypeInfo& t, const Value& v, int depth)
    {
        const void* self = t.Identity(v);
        if (NrbfValue known; Known(self, known))
            return known;
        const TypeInfo& element = t.ElementType();
        std::vector<int32_t> lengths;
        for (size_t l : t.Lengths(v))
            lengths.push_back(static_cast<int32_t>(l));
        NrbfArrayType shape = t.Rank() > 1                            ? NrbfArrayType::Rectangular
                              : element.Kind() == TypeKind::Array ? NrbfArrayType::Jagged
                                                                  : NrbfArrayType::Single;
        uint32_t index = _doc.AddArray(SpecOf(element), lengths, shape);
        _shared.Add(self, index);
        size_t count = _doc.objects[index].values.size();
        for (size_t i = 0; i < count; ++i)
        {
            NrbfValue e = Slot(element, t.ElementAt(v, i), depth + 1);
            _doc.objects[index].values[i] = e;
        }
        return NrbfValue::Object(index);
    }

    NrbfValue Surrogate(const TypeInfo& t, const Value& v, int depth)
    {
        const NrbfSurrogateSelector::Entry* entry = nullptr;
        if (t.Kind() == TypeKind::ObjectRef)
        {
            Object* target = static_cast<const ObjectRefTypeBase&>(t).GetObject(v);
            if (!target)
                return NrbfValue::Null();
            // A reference is written as the class of the object it names (a rect transform held
            // by a transform reference is a rect transform).
            if (auto* c = dynamic_cast<Component*>(target))
                entry = _f.Selector().FindClass(c->GetClass(), _f.Context());
        }
        if (!entry)
            entry = SurrogateFor(t);
        if (!entry)
            Fail("type " + t.Name() + " is not serialisable and has no surrogate");
        bool valueType = t.Kind() == TypeKind::EngineValue;
        const void* self = valueType ? nullptr : v.Identity();
        if (!valueType && !self)
            return NrbfValue::Null();
        if (self)
            if (const uint32_t* index = _shared.Find(self))
                return NrbfValue::Object(*index);

        NrbfSerializationInfo info(_names.ClassName(*entry->type), _names.Library(*entry->type));
        entry->surrogate->GetObjectData(v, info, _f.Context());
        uint32_t index = _doc.AddClassObject(SurrogateLayout(*entry, info), valueType);
        if (self)
            _shared.Add(self, index);
        for (size_t i = 0; i < info.Members().size(); ++i)
        {
            const auto& m = info.Members()[i];
            NrbfValue value = Slot(*m.type, m.value, depth + 1);
            _doc.objects[index].values[i] = value;
        }
        return NrbfValue::Object(index);
    }

    // The layout of what a surrogate wrote. Surrogates write the same members for most values of a
    // type, so the last layout of each surrogate is checked first.
    uint32_t SurrogateLayout(const NrbfSurrogateSelector::Entry& entry, const NrbfSerializationInfo& info)
    {
        SurrogateShape& last = _surrogateShapes[&entry];
        const auto& members = info.Members();
        bool same = last.valid && last.name == info.FullTypeName() && last.library == info.AssemblyName() &&
                    last.members.size() == members.size();
        for (size_t i = 0; same && i < members.size(); ++i)
            same = last.members[i].first == members[i].name && last.members[i].second == members[i].type;
        if (same)
            return last.layout;

        NrbfClassLayout layout;
        layout.name = info.FullTypeName();
        layout.library = LibraryIndex(info.AssemblyName());
        std::string key = layout.name;
        for (const auto& m : members)
        {
            layout.memberNames.push_back(m.name);
            layout.memberTypes.push_back(Spec(*m.type));
            key += "|" + m.name;
        }
        last.layout = Layout(key, std::move(layout));
        last.valid = true;
        last.name = info.FullTypeName();
        last.library = info.AssemblyName();
        last.members.clear();
        for (const auto& m : members)
            last.members.emplace_back(m.name, m.type);
        return last.layout;
    }

    struct SurrogateShape
    {
        bool valid = false;
        std::string name;
        std::string library;
        std::vector<std::pair<std::string, const TypeInfo*>> members;
        uint32_t layout = 0;
    };

    const NrbfFormatter& _f;
    const NrbfTypeNames& _names;
    NrbfDocument _doc;
    std::unordered_map<const TypeInfo*, uint32_t> _typeLayouts;
    std::unordered_map<const ClassInfo*, std::vector<NrbfTypeNames::RecordMember>> _members;
    std::unordered_map<const TypeInfo*, ListInfo> _lists;
    std::unordered_map<const TypeInfo*, NrbfTypeSpec> _specs;
    std::unordered_map<const NrbfSurrogateSelector::Entry*, SurrogateShape> _surrogateShapes;
    StringIndex _strings;
    std::unordered_map<std::string, uint32_t> _layouts;
    std::unordered_map<std::string, uint32_t> _emptyArrays;
    PointerIndex _shared;
};

} // namespace

NrbfFormatter::NrbfFormatter(NrbfNames names, NrbfSurrogateSelector selector, NrbfStreamingContext context)
    : _selector(std::make_shared<const NrbfSurrogateSelector>(std::move(selector))), _context(context)
{
    _typeNames = std::make_shared<NrbfTypeNames>(std::move(names), _selector.get());
}

NrbfResult<NrbfDocument> NrbfFormatter::ToDocument(const Value& root) const
{
    try
    {
        GraphEncoder encoder(*this);
        return NrbfResult<NrbfDocument>::Success(encoder.Run(root));
    }
    catch (const EncodeError& e)
    {
        return NrbfResult<NrbfDocument>::Failure(e.message);
    }
}

NrbfResult<std::vector<uint8_t>> NrbfFormatter::Serialize(const Value& root) const
{
    NrbfResult<NrbfDocument> doc = ToDocument(root);
    if (!doc)
        return NrbfResult<std::vector<uint8_t>>::Failure(doc.error);
    return NrbfWriter::Write(doc.value);
}

NrbfDump::EnumNamer NrbfFormatter::EnumNames() const
{
    std::shared_ptr<NrbfTypeNames> names = _typeNames;
    return [names](std::string_view cls, int64_t value) -> std::optional<std::string> {
        const TypeInfo* t = names->FindClass(cls);
        const EnumInfo* info = t ? t->Enum() : nullptr;
        if (!info)
            return std::nullopt;
        for (const auto& [name, v] : info->members)
            if (v == value)
                return name;
        return std::nullopt;
    };
}

} // namespace engine
