// Serialising: engine values straight to MS-NRBF bytes, with no tree in between. The records come
// out as NrbfWriter lays out a tree (see NrbfWriter.h): objects breadth-first from the root, value
// types and strings inline where first met, ids counted as .NET counts them, a library record
// right before the first record that needs it, each layout's metadata in full once.

#include <bit>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include "engine/object/Component.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/reflect/List.h"
#include "engine/reflect/NumberCast.h"
#include "engine/reflect/ObjectType.h"
#include "engine/reflect/PairParts.h"
#include "engine/serialization/NrbfByteWriter.h"
#include "engine/serialization/NrbfFormatter.h"

namespace engine
{
namespace
{

struct EncodeError
{
    std::string message;
};

// Value types written inside value types; .NET's reader recurses on them.
constexpr int kMaxInline = 64;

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

// The stream bits of a number, flag or character.
uint64_t PrimitiveBits(TypeKind k, const Value& v)
{
    switch (k)
    {
    case TypeKind::Bool: return v.Get<bool>() ? 1 : 0;
    case TypeKind::Char: return static_cast<unsigned char>(v.Get<char>());
    case TypeKind::Float: return std::bit_cast<uint32_t>(v.Get<float>());
    case TypeKind::Double: return std::bit_cast<uint64_t>(v.Get<double>());
    case TypeKind::UInt64: return v.Get<uint64_t>();
    default:
    {
        int64_t i = 0;
        v.ToInt64(i);
        uint64_t bits = static_cast<uint64_t>(i);
        // Unsigned values keep their own bits, not a sign extension.
        if (k == TypeKind::UInt8 || k == TypeKind::UInt16 || k == TypeKind::UInt32)
            bits &= k == TypeKind::UInt8 ? 0xffu : k == TypeKind::UInt16 ? 0xffffu : 0xffffffffu;
        return bits;
    }
    }
}

// The descriptors that members are compared with, looked up once rather than for every member.
struct KnownTypes
{
    const TypeInfo* numbers[static_cast<size_t>(TypeKind::Double) + 1]; // by kind, Bool to Double
    const TypeInfo* string = &TypeOf<std::string>();
    const TypeInfo* optionalString = &TypeOf<std::optional<std::string>>();

    KnownTypes()
    {
        for (size_t k = 0; k < std::size(numbers); ++k)
            numbers[k] = WithNumberType(
                static_cast<TypeKind>(k), [](auto type) { return &TypeOf<typename decltype(type)::type>(); },
                static_cast<const TypeInfo*>(nullptr));
    }
    static const KnownTypes& Get()
    {
        static const KnownTypes known;
        return known;
    }
};

// A stack of plain values whose push is a store and whose pop is a count, growing by doubling: the
// encoder pushes one item per member it writes.
template <class T>
class Stack
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    [[gnu::always_inline]] void push_back(const T& v)
    {
        if (_size == _capacity) [[unlikely]]
            Grow();
        _data[_size++] = v;
    }
    // Pushes what `make` returns, made where it is to be stored; `make` must not push itself.
    template <class Make>
    [[gnu::always_inline]] void push_made(Make&& make)
    {
        if (_size == _capacity) [[unlikely]]
            Grow();
        ::new (static_cast<void*>(_data + _size)) T(make());
        ++_size;
    }
    T& operator[](size_t i) { return _data[i]; }
    size_t size() const { return _size; }
    // Drops what lies above `n`.
    void resize(size_t n) { _size = std::min(n, _size); }

private:
    [[gnu::noinline]] void Grow()
    {
        _slots.resize(std::max<size_t>(256, _slots.size() * 2));
        _data = _slots.data();
        _capacity = _slots.size();
    }

    std::vector<T> _slots;
    T* _data = nullptr;
    size_t _size = 0;
    size_t _capacity = 0;
};

// Whether room kept from earlier files for `room` entries is far more than the `needed` ones: kept
// room is cleared for each file, so room far beyond need is given up instead.
constexpr bool FarMoreThanNeeded(size_t room, size_t needed) { return room > 8 * std::max<size_t>(64, needed); }

// An open-addressed table from addresses to small numbers, allocating nothing per entry.
class PointerTable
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
    // No entries, and room for `n`: the room kept unless it is far more than that, as clearing
    // room costs as much as making it.
    void Clear(size_t n)
    {
        if (FarMoreThanNeeded(_slots.size(), n * 2))
            _slots = std::vector<Slot>(std::bit_ceil(std::max<size_t>(64, n * 2)));
        else
            std::fill(_slots.begin(), _slots.end(), Slot{});
        _count = 0;
        Reserve(n);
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

// `N` bytes from `p`, as the low bytes of a number.
template <size_t N>
uint64_t Load(const char* p)
{
    uint64_t v = 0;
    std::memcpy(&v, p, N);
    return v;
}

// A hash of a short text, read 8 bytes at a time: most saved strings are field names and labels
// of a few to a few dozen bytes, for which the library's general hash is several times dearer.
inline uint64_t HashText(std::string_view text)
{
    const char* p = text.data();
    size_t n = text.size();
    uint64_t h = 0x9e3779b97f4a7c15ull ^ (n * 0xff51afd7ed558ccdull);
    for (; n > 8; n -= 8, p += 8)
        h = std::rotl((h ^ Load<8>(p)) * 0x87c37b91114253d5ull, 29);
    // The last 1 to 8 bytes, as two loads that may overlap.
    auto byte = [p](size_t i) { return uint64_t{static_cast<uint8_t>(p[i])}; };
    uint64_t tail = n >= 4  ? Load<4>(p) | Load<4>(p + n - 4) << 32
                    : n > 0 ? byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16
                            : 0;
    h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 31);
}

// Whether `n` bytes at `a` and at `b` are the same; short texts, the most common, without a call.
inline bool SameText(const char* a, const char* b, size_t n)
{
    if (n > 16)
        return std::memcmp(a, b, n) == 0;
    if (n >= 8)
        return Load<8>(a) == Load<8>(b) && Load<8>(a + n - 8) == Load<8>(b + n - 8);
    if (n >= 4)
        return Load<4>(a) == Load<4>(b) && Load<4>(a + n - 4) == Load<4>(b + n - 4);
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// Strings written already, by their text, which stays where it was written in the output.
class WrittenStrings
{
public:
    void Reserve(size_t n)
    {
        if (n * 2 > _slots.size())
            Grow(std::bit_ceil(n * 2));
    }

    // The slot of `text` (1 and up), and whether it is new; a new one's text is to be noted with Place.
    uint32_t Find(std::string_view text, const NrbfByteWriter& out, bool& isNew)
    {
        if ((_entries.size() + 1) * 2 > _slots.size())
            Grow(_slots.empty() ? 64 : _slots.size() * 2);
        size_t hash = HashText(text);
        size_t i = hash & Mask();
        for (; _slots[i]; i = (i + 1) & Mask())
        {
            const Entry& e = _entries[_slots[i] - 1];
            if (e.hash == hash && e.length == text.size() &&
                SameText(reinterpret_cast<const char*>(out.At(e.offset)), text.data(), e.length))
            {
                isNew = false;
                return _slots[i];
            }
        }
        _entries.push_back({hash, 0, text.size()});
        _slots[i] = static_cast<uint32_t>(_entries.size());
        isNew = true;
        return _slots[i];
    }
    void Place(uint32_t slot, size_t offset) { _entries[slot - 1].offset = offset; }
    size_t Count() const { return _entries.size(); }
    // No strings, and room for `n`, kept as PointerTable::Clear keeps it.
    void Clear(size_t n)
    {
        if (FarMoreThanNeeded(_slots.size(), n * 2))
        {
            _slots = std::vector<uint32_t>(std::bit_ceil(std::max<size_t>(64, n * 2)));
            _entries = {};
        }
        else
            std::fill(_slots.begin(), _slots.end(), 0u);
        _entries.clear();
        Reserve(n);
    }

private:
    struct Entry
    {
        size_t hash;
        size_t offset;
        size_t length;
    };
    size_t Mask() const { return _slots.size() - 1; }
    void Grow(size_t size)
    {
        _slots.assign(size, 0);
        for (size_t n = 0; n < _entries.size(); ++n)
        {
            size_t i = _entries[n].hash & Mask();
            while (_slots[i])
                i = (i + 1) & Mask();
            _slots[i] = static_cast<uint32_t>(n + 1);
        }
    }

    std::vector<uint32_t> _slots; // 1 + index into _entries; 0: free
    std::vector<Entry> _entries;
};

// ---- what is known of each type, worked out once per formatter ----
// A pair type's parts and how they are written, looked up once rather than for every pair.
struct PairWrite : PairParts
{
    uint32_t layout = 0;
    bool nullPadding = false; // an unused slot of a list's items holds a null key and a null value
    bool twoMembers = false;  // its layout has the two members of a pair
};

struct TypeEntry
{
    const TypeInfo* type = nullptr;
    const std::string* className = nullptr;
    int32_t library = -1; // of the type's own records (an array's: of its element class)
    int32_t layout = -1;  // enumerations, records, structures, pairs, lists
    bool hasSpec = false;
    NrbfTypeSpec spec; // as a member or element type
    const std::vector<NrbfTypeNames::RecordMember>* members = nullptr;
    // Engine values: the surrogate's registration, and the layout of its fixed members (-1: none).
    bool surrogateKnown = false;
    const NrbfSurrogateSelector::Entry* surrogate = nullptr;
    bool fixedKnown = false;
    int32_t fixedLayout = -1;
    bool pairKnown = false;
    PairWrite pair;
};

struct SurrogateShape
{
    bool valid = false;
    std::string name;
    std::string library;
    std::vector<std::pair<std::string, const TypeInfo*>> members;
    uint32_t layout = 0;
};

// What an encoder learns of types, layouts and libraries, which holds for every stream the
// formatter writes.
struct TypeBook
{
    std::vector<TypeEntry> types;
    PointerTable typeIndex;
    std::vector<std::string> libraries;
    std::vector<std::unique_ptr<NrbfClassLayout>> layouts; // each stays where it is as others are added
    std::unordered_map<std::string, uint32_t> layoutKeys; // class name (with members, for surrogates)
    std::unordered_map<const NrbfSurrogateSelector::Entry*, SurrogateShape> surrogateShapes;
};

class StreamEncoder
{
public:
    struct Scratch;

    StreamEncoder(const NrbfFormatter& formatter, TypeBook& book, Scratch& scratch)
        : _f(formatter), _names(formatter.TypeNames()), _book(book), _objects(scratch.objects),
          _shared(scratch.shared), _queue(scratch.queue), _strings(scratch.strings), _stringIds(scratch.stringIds)
    {
        _libraryIds.assign(book.libraries.size(), 0);
        _unwrittenLibraries = book.libraries.size();
        _metadataIds.assign(book.layouts.size(), kUnknown);
        _objects.clear();
        _queue.clear();
        _stringIds.clear();
    }
    // The values of the graph are not kept past the stream.
    ~StreamEncoder() { _objects.clear(); }

    std::vector<uint8_t> Run(const Value& root)
    {
        if (!root.HasValue() || root.IsNull())
            Fail("the root is null");
        // A game writes the same kinds of file again and again, each about as big as the last of
        // its kind: room for that many bytes, objects and strings spares the regrowing.
        static thread_local std::unordered_map<const TypeInfo*, Sizes> lastSizes;
        Sizes& last = lastSizes[root.Type()];
        _w.Reserve(last.bytes ? last.bytes : 4096);
        if (FarMoreThanNeeded(_objects.capacity(), last.objects))
            std::vector<Object>().swap(_objects);
        _objects.reserve(last.objects);
        _shared.Clear(last.objects);
        _strings.Clear(last.strings);

        Item r = Slot(*root.Type(), root);
        if (r.kind != Item::Kind::Ref)
            Fail("the root must be a record, a list or an array, not " + root.Type()->Name());
        int32_t rootId = ObjectId(r.object);
        _w.U8(static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader));
        _w.I32(rootId);
        _w.I32(-1);
        _w.I32(1);
        _w.I32(0);
        while (_next < _queue.size())
            WriteObject(_queue[_next++]);
        _w.Record(NrbfRecordType::MessageEnd);
        last = {_w.Size(), _objects.size(), _strings.Count()};
        return _w.Take();
    }

private:
    struct Sizes
    {
        size_t bytes = 0;
        size_t objects = 0;
        size_t strings = 0;
    };

    [[noreturn]] static void Fail(std::string message) { throw EncodeError{std::move(message)}; }

    // Inline: the look-up is a few instructions, the first sight of a type a call.
    [[gnu::always_inline]] TypeEntry& Entry(const TypeInfo& t)
    {
        // Members of one type come in runs (a record's parts, a list's elements).
        if (&t == _lastType)
            return _book.types[_lastEntry];
        if (const uint32_t* i = _book.typeIndex.Find(&t))
        {
            _lastType = &t;
            _lastEntry = *i;
            return _book.types[*i];
        }
        return NewEntry(t);
    }

    [[gnu::noinline]] TypeEntry& NewEntry(const TypeInfo& t)
    {
        TypeEntry e;
        e.type = &t;
        e.className = &_names.CachedClassName(t);
        e.library = LibraryIndex(_names.Library(t));
        if (t.Kind() == TypeKind::Record || t.Kind() == TypeKind::Struct)
        {
            if (!t.Class())
                Fail("type " + t.Name() + " has no class description");
            e.members = &NrbfTypeNames::CachedRecordMembers(*t.Class());
        }
        _book.types.push_back(std::move(e));
        _book.typeIndex.Add(&t, static_cast<uint32_t>(_book.types.size() - 1));
        return _book.types.back();
    }

    int32_t LibraryIndex(const std::string& name)
    {
        if (name.empty())
            return -1;
        for (size_t i = 0; i < _book.libraries.size(); ++i)
            if (_book.libraries[i] == name)
                return static_cast<int32_t>(i);
        _book.libraries.push_back(name);
        _libraryIds.push_back(0);
        ++_unwrittenLibraries;
        return static_cast<int32_t>(_book.libraries.size() - 1);
    }

    const NrbfSurrogateSelector::Entry* SurrogateFor(const TypeInfo& type)
    {
        TypeEntry& e = Entry(type);
        if (!e.surrogateKnown)
        {
            e.surrogate = _f.Selector().Find(type, _f.Context());
            e.surrogateKnown = true;
        }
        return e.surrogate;
    }

    // The layout of an engine value whose surrogate writes fixed numbers; -1 when it has none. The
    // layout is the one the surrogate's own record would have, so the bytes are the same.
    int32_t FixedLayout(const TypeInfo& t)
    {
        if (const TypeEntry& e = Entry(t); e.fixedKnown)
            return e.fixedLayout;
        int32_t index = NewFixedLayout(t);
        TypeEntry& e = Entry(t); // the layout's member types may have added entries
        e.fixedLayout = index;
        e.fixedKnown = true;
        return index;
    }

    int32_t NewFixedLayout(const TypeInfo& t)
    {
        const NrbfSurrogateSelector::Entry* entry = SurrogateFor(t);
        if (!entry)
            return -1;
        const std::vector<NrbfFixedMember>& fixed = entry->surrogate->FixedMembers();
        if (fixed.empty())
            return -1;
        for (const NrbfFixedMember& m : fixed)
            if (!m.type || !IsPrimitiveKind(m.type->Kind()))
                return -1;
        NrbfClassLayout layout = NamedLayout(*entry->type);
        std::string key = layout.name;
        for (const NrbfFixedMember& m : fixed)
        {
            layout.memberNames.push_back(m.name);
            layout.memberTypes.push_back(SpecOf(*m.type));
            key += "|" + m.name;
        }
        return static_cast<int32_t>(AddLayout(key, std::move(layout)));
    }


    const NrbfTypeSpec& SpecOf(const TypeInfo& t)
    {
        TypeEntry& e = Entry(t);
        if (!e.hasSpec)
        {
            NrbfTypeSpec spec = Spec(t);
            TypeEntry& again = Entry(t); // Spec may have added entries
            again.spec = std::move(spec);
            again.hasSpec = true;
            return again.spec;
        }
        return e.spec;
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
        case TypeKind::Struct: return NrbfTypeSpec::Class(*Entry(t).className, Entry(t).library);
        case TypeKind::List:
        case TypeKind::Pair: return NrbfTypeSpec::SystemClass(*Entry(t).className);
        case TypeKind::Array: return ArraySpec(t.ElementType(), t.Rank());
        case TypeKind::EngineValue:
        case TypeKind::ObjectRef:
        case TypeKind::AssetRef:
            // Even a null member of such a type cannot be written without a surrogate.
            if (!SurrogateFor(t))
                Fail("type " + t.Name() + " is not serialisable and has no surrogate");
            return NrbfTypeSpec::Class(*Entry(t).className, Entry(t).library);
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
        SpecOf(element); // refuses element types that cannot be written
        std::string name = NrbfTypeNames::ArrayName(*Entry(element).className, rank);
        int32_t library = Entry(element).library;
        if (library < 0)
            return NrbfTypeSpec::SystemClass(std::move(name));
        return NrbfTypeSpec::Class(std::move(name), library);
    }

    // The library of an array's own record: its element class's, when that is a class.
    static int32_t ArrayLibrary(const NrbfTypeSpec& element)
    {
        return element.kind == NrbfBinaryType::Class ? element.library : -1;
    }

    // ---- class layouts: one per class name (per member set, for surrogates) ----
    // Per stream, a layout's metadata is written in full once and referred to afterwards; a second
    // layout of the same class name is always written in full.
    static constexpr int32_t kUnknown = 0;
    static constexpr int32_t kAlwaysFull = INT32_MIN;

    uint32_t AddLayout(const std::string& key, NrbfClassLayout layout)
    {
        auto it = _book.layoutKeys.find(key);
        if (it != _book.layoutKeys.end())
            return it->second;
        _book.layouts.push_back(std::make_unique<NrbfClassLayout>(std::move(layout)));
        _metadataIds.push_back(kUnknown);
        auto index = static_cast<uint32_t>(_book.layouts.size() - 1);
        _book.layoutKeys.emplace(key, index);
        return index;
    }

    const NrbfClassLayout& Layout(uint32_t index) const { return *_book.layouts[index]; }

    NrbfClassLayout NamedLayout(const TypeInfo& t)
    {
        NrbfClassLayout layout;
        layout.name = *Entry(t).className;
        layout.library = Entry(t).library;
        return layout;
    }

    // The layout of a type, worked out once: the one of its class name when there is one already,
    // else what `build` makes.
    template <class Build>
    uint32_t TypeLayout(const TypeInfo& t, Build&& build)
    {
        if (int32_t l = Entry(t).layout; l >= 0)
            return static_cast<uint32_t>(l);
        const std::string& name = *Entry(t).className;
        auto it = _book.layoutKeys.find(name);
        uint32_t index = it != _book.layoutKeys.end() ? it->second : AddLayout(name, build());
        Entry(t).layout = static_cast<int32_t>(index);
        return index;
    }

    uint32_t EnumLayout(const TypeInfo& t)
    {
        return TypeLayout(t, [&] {
            bool wide = static_cast<const EnumTypeBase&>(t).ByteSize() > 4;
            NrbfClassLayout layout = NamedLayout(t);
            layout.memberNames = {"value__"};
            layout.memberTypes = {NrbfTypeSpec::Primitive(wide ? NrbfPrimitiveType::Int64 : NrbfPrimitiveType::Int32)};
            return layout;
        });
    }

    uint32_t RecordLayout(const TypeInfo& t)
    {
        return TypeLayout(t, [&] {
            NrbfClassLayout layout = NamedLayout(t);
            for (const auto& m : *Entry(t).members)
            {
                layout.memberNames.push_back(m.name);
                layout.memberTypes.push_back(SpecOf(*m.field->type));
            }
            return layout;
        });
    }

    uint32_t PairLayout(const TypeInfo& t)
    {
        return TypeLayout(t, [&] {
            const auto& pair = static_cast<const PairTypeBase&>(t);
            NrbfClassLayout layout;
            layout.name = *Entry(t).className;
            layout.memberNames = {"key", "value"};
            NrbfTypeSpec key = SpecOf(pair.KeyType());
            layout.memberTypes = {key, SpecOf(pair.ValueType())};
            return layout;
        });
    }

    PairWrite PairOf(const TypeInfo& t)
    {
        if (const TypeEntry& e = Entry(t); e.pairKnown)
            return e.pair;
        PairWrite p{PairParts::Of(static_cast<const PairTypeBase&>(t))};
        p.layout = PairLayout(t);
        p.nullPadding = PadsWithNull(p.key->Kind()) && PadsWithNull(p.value->Kind());
        p.twoMembers = Layout(p.layout).memberTypes.size() == 2;
        TypeEntry& e = Entry(t);
        e.pair = p;
        e.pairKnown = true;
        return p;
    }

    uint32_t ListLayout(const TypeInfo& t)
    {
        return TypeLayout(t, [&] {
            NrbfClassLayout layout;
            layout.name = *Entry(t).className;
            layout.memberNames = {"_items", "_size", "_version"};
            layout.memberTypes = {ArraySpec(t.ElementType(), 1), NrbfTypeSpec::Primitive(NrbfPrimitiveType::Int32),
                                  NrbfTypeSpec::Primitive(NrbfPrimitiveType::Int32)};
            return layout;
        });
    }

    // The layout of what a surrogate wrote. Surrogates write the same members for most values of a
    // type, so the last layout of each surrogate is checked first.
    uint32_t SurrogateLayout(const NrbfSurrogateSelector::Entry& entry, const NrbfSerializationInfo& info)
    {
        SurrogateShape& last = _book.surrogateShapes[&entry];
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
            layout.memberTypes.push_back(SpecOf(*m.type));
            key += "|" + m.name;
        }
        uint32_t index = AddLayout(key, std::move(layout));
        SurrogateShape& shape = _book.surrogateShapes[&entry];
        shape.layout = index;
        shape.valid = true;
        shape.name = info.FullTypeName();
        shape.library = info.AssemblyName();
        shape.members.clear();
        for (const auto& m : members)
            shape.members.emplace_back(m.name, m.type);
        return index;
    }

    // ---- values, as their member slots are about to be written ----
    struct Item
    {
        enum class Kind : uint8_t
        {
            Null,
            Primitive,
            String,
            Ref,    // a shared object (record, list, array, engine object) written as its own record
            Inline, // a value type written in place
        };
        enum class Shape : uint8_t
        {
            Enum,
            Struct,
            Pair,
            Surrogate,
            Fixed, // a surrogate's value type whose numbers are read where the value stores them
        };
        // Small, as items are pushed and copied for every member written.
        Kind kind = Kind::Null;
        Shape shape = Shape::Enum;
        bool padding : 1 = false; // an unused slot of a list's item array
        bool held : 1 = false;    // Inline: stored in a value kept only while its items are taken
        NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
        int32_t library = -1; // Ref, Inline: the library of its record
        union
        {
            uint32_t object = 0; // Ref: the object
            uint32_t layout;     // Inline
        };
        const TypeInfo* type = nullptr; // Inline
        // A string's text; an inline value's storage. Either is where the value is stored (a record,
        // list or array that lives until the encoder is done) or in a value kept in _held.
        union
        {
            uint64_t bits = 0;            // Primitive; Inline Enum: the number
            const std::string* text;      // String
            const void* at;               // Inline Struct, Pair, Fixed
            NrbfSerializationInfo* info;  // Inline Surrogate: what the surrogate wrote, kept in _infos
        };
    };
    static_assert(sizeof(Item) <= 32);

    // Items are taken and dropped as a stack, and so are the values and surrogate records they need.
    struct Mark
    {
        size_t items;
        size_t held;
        size_t infos;
    };
    Mark Top() const { return {_items.size(), _held.size(), _infos.size()}; }
    [[gnu::always_inline]] void PopTo(const Mark& m)
    {
        // Most marks drop items only, and plain ones: no call for what did not grow.
        _items.resize(m.items);
        if (_held.size() > m.held) [[unlikely]]
            _held.erase(_held.begin() + static_cast<std::ptrdiff_t>(m.held), _held.end());
        while (_infos.size() > m.infos) [[unlikely]]
        {
            _spareInfos.push_back(std::move(_infos.back()));
            _infos.pop_back();
        }
    }
    // Keeps a boxed value until the items taken since are dropped; its storage stays where it is.
    const void* Hold(Value v)
    {
        _held.push_back(std::move(v));
        return _held.back().Raw();
    }

    Item Null() { return {}; }

    // A shared object: written later as its own record, once.
    struct Object
    {
        enum class Kind : uint8_t
        {
            Record,
            List,
            Items, // a list's item array
            Array,
            Surrogate,
        };
        Kind kind;
        int32_t id = 0; // 0 until first referred to
        int32_t library = -1;
        uint32_t layout = 0;   // Surrogate
        uint32_t capacity = 0; // Items
        const TypeInfo* type = nullptr;
        Value value;
        std::unique_ptr<NrbfSerializationInfo> info; // Surrogate
    };

public:
    // The tables a stream's objects and strings take, kept for the next stream of the same kind:
    // a game writes the same kinds of file again and again, and tables of a few megabytes made
    // anew for each would each time be taken from the system and given back.
    struct Scratch
    {
        std::vector<Object> objects;
        PointerTable shared;
        std::vector<uint32_t> queue;
        WrittenStrings strings;
        std::vector<int32_t> stringIds;
    };

private:

    uint32_t AddObject(Object::Kind kind, const TypeInfo* type, Value value, int32_t library, const void* self)
    {
        Object& o = _objects.emplace_back();
        o.kind = kind;
        o.type = type;
        o.value = std::move(value);
        o.library = library;
        auto index = static_cast<uint32_t>(_objects.size() - 1);
        if (self)
            _shared.Add(self, index);
        return index;
    }

    Item RefTo(uint32_t object)
    {
        Item i;
        i.kind = Item::Kind::Ref;
        i.object = object;
        i.library = _objects[object].library;
        return i;
    }

    Item Slot(const TypeInfo& declared, Value v)
    {
        if (declared.Kind() != TypeKind::Object)
            return Typed(declared, std::move(v));
        if (const Value* inner = v.As<Value>())
        {
            Value value = *inner;
            return Natural(std::move(value));
        }
        return Natural(std::move(v));
    }

    // A member or element where it is stored. Numbers, strings, enumerations and value types are read
    // in place; the rest is boxed, as Slot takes it.
    [[gnu::always_inline]] Item SlotAt(const TypeInfo& declared, const void* at, const ValueAccess& access)
    {
        TypeKind k = declared.Kind();
        if (IsPrimitiveKind(k))
        {
            uint64_t bits = 0;
            if (PrimitiveBitsAt(declared, at, bits))
                return Number(PrimitiveOf(k), bits);
        }
        else if (&declared == _known.string)
            return Text(static_cast<const std::string*>(at));
        else if (k == TypeKind::Object)
            return NaturalAt(*static_cast<const Value*>(at));
        return OtherSlotAt(declared, at, access);
    }

    [[gnu::noinline]] Item OtherSlotAt(const TypeInfo& declared, const void* at, const ValueAccess& access)
    {
        // Numbers, strings and natural values are SlotAt's own.
        TypeKind k = declared.Kind();
        switch (k)
        {
        case TypeKind::String:
            if (&declared == _known.optionalString)
            {
                const auto* s = static_cast<const std::optional<std::string>*>(at);
                return s->has_value() ? Text(&**s) : Null();
            }
            break;
        case TypeKind::Enum:
        {
            Item i = Inline(Item::Shape::Enum, declared, nullptr, EnumLayout(declared), Entry(declared).library);
            i.bits = static_cast<uint64_t>(static_cast<const EnumTypeBase&>(declared).NumberAt(at));
            return i;
        }
        case TypeKind::Struct:
        {
            return Inline(Item::Shape::Struct, declared, at, RecordLayout(declared), Entry(declared).library);
        }
        case TypeKind::Pair:
        {
            return Inline(Item::Shape::Pair, declared, at, PairLayout(declared), -1);
        }
        case TypeKind::Record: return SharedAt(Object::Kind::Record, declared, at, access, Entry(declared).library);
        case TypeKind::List: return SharedAt(Object::Kind::List, declared, at, access, -1);
        case TypeKind::Array:
        {
            int32_t library = ArrayLibrary(SpecOf(declared.ElementType()));
            return SharedAt(Object::Kind::Array, declared, at, access, library);
        }
        case TypeKind::EngineValue:
            if (int32_t layout = FixedLayout(declared); layout >= 0)
                return Fixed(declared, at, static_cast<uint32_t>(layout));
            break;
        default: break;
        }
        return Typed(declared, At(declared, at, access));
    }

    // A value held in a slot of the root object type, read where the value stores it; the value
    // lives as long as the record, list or array that holds the slot.
    Item NaturalAt(const Value& v)
    {
        if (!v.HasValue() || v.IsNull())
            return Null();
        const TypeInfo& t = *v.Type();
        const void* at = v.Raw();
        TypeKind k = t.Kind();
        if (IsPrimitiveKind(k))
        {
            uint64_t bits = 0;
            if (PrimitiveBitsAt(t, at, bits))
                return Number(PrimitiveOf(k), bits);
            return Typed(t, v);
        }
        switch (k)
        {
        case TypeKind::Object: Fail("a value of the root object type holds another such value");
        case TypeKind::String:
            if (&t == _known.string)
                return Text(static_cast<const std::string*>(at));
            break;
        case TypeKind::Enum:
        case TypeKind::Struct:
        case TypeKind::Pair: return SlotAt(t, at, kValueAccess<Value>); // read in place: no access needed
        case TypeKind::EngineValue:
            if (int32_t layout = FixedLayout(t); layout >= 0)
                return Fixed(t, at, static_cast<uint32_t>(layout));
            break;
        default: break;
        }
        return Typed(t, v);
    }

    // The bits of a number stored as the C++ type of its descriptor; false for a descriptor of another kind.
    [[gnu::flatten]] bool PrimitiveBitsAt(const TypeInfo& t, const void* at, uint64_t& bits) const
    {
        TypeKind k = t.Kind();
        if (!IsPrimitiveKind(k) || &t != _known.numbers[static_cast<size_t>(k)])
            return false;
        bits = WithNumberType(
            k,
            [at](auto type) {
                using T = typename decltype(type)::type;
                T v = *static_cast<const T*>(at);
                if constexpr (std::is_same_v<T, bool>)
                    return uint64_t{v ? 1u : 0u};
                else if constexpr (std::is_same_v<T, char>)
                    return uint64_t{static_cast<unsigned char>(v)};
                else if constexpr (std::is_same_v<T, float>)
                    return uint64_t{std::bit_cast<uint32_t>(v)};
                else if constexpr (std::is_same_v<T, double>)
                    return std::bit_cast<uint64_t>(v);
                else if constexpr (std::is_unsigned_v<T>)
                    return static_cast<uint64_t>(v); // unsigned values keep their own bits
                else
                    return static_cast<uint64_t>(static_cast<int64_t>(v));
            },
            uint64_t{0});
        return true;
    }

    static Item Text(const std::string* text)
    {
        Item i;
        i.kind = Item::Kind::String;
        i.text = text;
        return i;
    }

    // The value of `t` stored at `at`. Storage in the graph being written outlives the encoder (the
    // graph does not change while it is written), so the value reads it where it is, without a box
    // of its own; storage in a value held only while its items are taken gets a boxed copy, as the
    // objects found in it are written after it is gone.
    Value At(const TypeInfo& t, const void* at, const ValueAccess& access) const
    {
        if (_inHeld > 0)
            return access.load(at);
        return Value::Box(t, std::shared_ptr<void>(std::shared_ptr<void>(), const_cast<void*>(at)));
    }

    // A record, list or array stored at `at`: null, the object written for it already, or a new one.
    Item SharedAt(Object::Kind kind, const TypeInfo& t, const void* at, const ValueAccess& access, int32_t library)
    {
        const void* self = t.IdentityAt(at);
        if (!self)
            return Null();
        if (const uint32_t* known = _shared.Find(self))
            return RefTo(*known);
        return RefTo(AddObject(kind, &t, At(t, at, access), library, self));
    }

    Item Natural(Value value)
    {
        if (!value.HasValue() || value.IsNull())
            return Null();
        if (value.Type()->Kind() == TypeKind::Object)
            Fail("a value of the root object type holds another such value");
        const TypeInfo& t = *value.Type();
        return Typed(t, std::move(value));
    }

    Item Typed(const TypeInfo& t, Value v)
    {
        if (!v.HasValue())
            v = t.Default();
        if (v.Type() != &t)
        {
            Value converted = ConvertValue(v, t);
            if (!converted.HasValue())
                Fail("a member of type " + t.Name() + " holds a " + v.Type()->Name());
            v = std::move(converted);
        }
        TypeKind k = t.Kind();
        if (IsPrimitiveKind(k))
            return Primitive(k, v);
        switch (k)
        {
        case TypeKind::String:
            if (const std::string* text = v.As<std::string>())
            {
                Hold(std::move(v));
                return Text(text);
            }
            if (const auto* maybe = v.As<std::optional<std::string>>(); maybe && maybe->has_value())
            {
                Hold(std::move(v));
                return Text(&**maybe);
            }
            return Null();
        case TypeKind::Enum: return Enum(t, v);
        case TypeKind::Record: return Shared(Object::Kind::Record, t, std::move(v), Entry(t).library);
        case TypeKind::Struct:
        {
            uint32_t layout = RecordLayout(t);
            Item i = Inline(Item::Shape::Struct, t, Hold(std::move(v)), layout, Entry(t).library);
            i.held = true;
            return i;
        }
        case TypeKind::List: return Shared(Object::Kind::List, t, std::move(v), -1);
        case TypeKind::Pair:
        {
            uint32_t layout = PairLayout(t);
            Item i = Inline(Item::Shape::Pair, t, Hold(std::move(v)), layout, -1);
            i.held = true;
            return i;
        }
        case TypeKind::Array: return Shared(Object::Kind::Array, t, std::move(v), ArrayLibrary(SpecOf(t.ElementType())));
        case TypeKind::EngineValue:
        case TypeKind::ObjectRef:
        case TypeKind::AssetRef: return Surrogate(t, std::move(v));
        case TypeKind::Delegate:
            if (v.IsNull())
                return Null();
            Fail("a delegate with handlers cannot be saved");
        default: Fail("values of type " + t.Name() + " cannot be saved");
        }
    }

    // A record, list or array: null, the object written for it already, or a new one.
    Item Shared(Object::Kind kind, const TypeInfo& t, Value v, int32_t library)
    {
        const void* self = t.Identity(v);
        if (!self)
            return Null();
        if (const uint32_t* known = _shared.Find(self))
            return RefTo(*known);
        return RefTo(AddObject(kind, &t, std::move(v), library, self));
    }

    static Item Primitive(TypeKind k, const Value& v) { return Number(PrimitiveOf(k), PrimitiveBits(k, v)); }

    static Item Number(NrbfPrimitiveType type, uint64_t bits)
    {
        Item i;
        i.kind = Item::Kind::Primitive;
        i.primitive = type;
        i.bits = bits;
        return i;
    }

    Item Inline(Item::Shape shape, const TypeInfo& t, const void* at, uint32_t layout, int32_t library) const
    {
        Item i;
        i.kind = Item::Kind::Inline;
        i.held = _inHeld > 0;
        i.shape = shape;
        i.type = &t;
        i.at = at;
        i.layout = layout;
        i.library = library;
        return i;
    }

    // An engine value stored at `at`, written from its fixed members.
    Item Fixed(const TypeInfo& t, const void* at, uint32_t layout)
    {
        return Inline(Item::Shape::Fixed, t, at, layout, Layout(layout).library);
    }

    Item Enum(const TypeInfo& t, const Value& v)
    {
        Item i = Inline(Item::Shape::Enum, t, nullptr, EnumLayout(t), Entry(t).library);
        i.bits = static_cast<uint64_t>(static_cast<const EnumTypeBase&>(t).ToNumber(v));
        return i;
    }

    Item Surrogate(const TypeInfo& t, Value v)
    {
        const NrbfSurrogateSelector::Entry* entry = nullptr;
        if (t.Kind() == TypeKind::ObjectRef)
        {
            engine::Object* target = static_cast<const ObjectRefTypeBase&>(t).GetObject(v);
            if (!target)
                return Null();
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
        if (valueType)
            if (int32_t layout = FixedLayout(t); layout >= 0)
                return Fixed(t, Hold(std::move(v)), static_cast<uint32_t>(layout));
        const void* self = valueType ? nullptr : v.Identity();
        if (!valueType && !self)
            return Null();
        if (self)
            if (const uint32_t* known = _shared.Find(self))
                return RefTo(*known);

        std::unique_ptr<NrbfSerializationInfo> info = SurrogateInfo(*entry->type);
        entry->surrogate->GetObjectData(v, *info, _f.Context());
        uint32_t layout = SurrogateLayout(*entry, *info);
        int32_t library = Layout(layout).library;
        if (valueType)
        {
            Item i = Inline(Item::Shape::Surrogate, t, nullptr, layout, library);
            i.info = info.get();
            _infos.push_back(std::move(info));
            return i;
        }
        uint32_t object = AddObject(Object::Kind::Surrogate, &t, std::move(v), library, self);
        _objects[object].layout = layout;
        _objects[object].info = std::move(info);
        return RefTo(object);
    }

    // An empty record for a surrogate to fill, from those written already when there are any.
    std::unique_ptr<NrbfSerializationInfo> SurrogateInfo(const TypeInfo& type)
    {
        const TypeEntry& e = Entry(type);
        std::string_view library = e.library < 0 ? std::string_view() : std::string_view(_book.libraries[static_cast<size_t>(e.library)]);
        if (_spareInfos.empty())
            return std::make_unique<NrbfSerializationInfo>(*e.className, std::string(library));
        std::unique_ptr<NrbfSerializationInfo> info = std::move(_spareInfos.back());
        _spareInfos.pop_back();
        info->Reset(*e.className, library);
        return info;
    }

    // What an unused slot of a list's item array holds: a default value, with null strings and
    // references, as the standard library leaves them.
    static bool PadsWithNull(TypeKind k)
    {
        return !IsPrimitiveKind(k) && k != TypeKind::Enum && k != TypeKind::EngineValue && k != TypeKind::Pair &&
               k != TypeKind::Struct;
    }
    Item Padding(const TypeInfo& t)
    {
        TypeKind k = t.Kind();
        if (PadsWithNull(k))
            return Null();
        if (IsPrimitiveKind(k))
            return Primitive(k, t.Default());
        switch (k)
        {
        case TypeKind::Enum: return Enum(t, t.Default());
        case TypeKind::EngineValue: return Surrogate(t, t.Default());
        case TypeKind::Pair:
        {
            Item i = Inline(Item::Shape::Pair, t, nullptr, PairLayout(t), -1);
            i.padding = true;
            return i;
        }
        case TypeKind::Struct:
        {
            Item i = Inline(Item::Shape::Struct, t, nullptr, RecordLayout(t), Entry(t).library);
            i.padding = true;
            return i;
        }
        default: return Null();
        }
    }

    // ---- ids, counted the way .NET's writer counts them: every look-up of an object takes the next
    // number, even when the object already has an id, except a repeat of the previous look-up. ----
    enum class IdKind : uint8_t
    {
        None,
        Object,
        String,
        Library,
    };

    bool Repeats(IdKind kind, uint32_t key) const { return _previousKind == kind && _previousKey == key; }
    void Looked(IdKind kind, uint32_t key, int32_t id)
    {
        _previousKind = kind;
        _previousKey = key;
        _previousId = id;
    }

    // The id of a shared object; a new one goes to the queue.
    int32_t ObjectId(uint32_t object)
    {
        if (Repeats(IdKind::Object, object))
            return _previousId;
        ++_counter;
        int32_t& id = _objects[object].id;
        if (id == 0)
        {
            id = _counter;
            _queue.push_back(object);
        }
        Looked(IdKind::Object, object, id);
        return id;
    }

    // A value type's id: always a new negative one.
    int32_t InlineId()
    {
        ++_counter;
        Looked(IdKind::None, 0, -_counter);
        return -_counter;
    }

    // The library's id, writing its record first when this is the first record that needs it.
    int32_t Library(int32_t library)
    {
        if (library < 0)
            return 0;
        auto index = static_cast<size_t>(library);
        if (_libraryIds[index] != 0)
            return _libraryIds[index];
        ++_counter;
        _libraryIds[index] = _counter;
        --_unwrittenLibraries;
        Looked(IdKind::Library, static_cast<uint32_t>(index), _counter);
        _w.RecordWithId(NrbfRecordType::BinaryLibrary, _counter);
        _w.Lps(_book.libraries[index]);
        return _counter;
    }

    // ---- records ----
    void WriteObject(uint32_t index)
    {
        Object& o = _objects[index];
        int32_t id = o.id;
        const Mark mark = Top();
        const size_t base = mark.items;
        switch (o.kind)
        {
        case Object::Kind::Record:
        {
            const TypeInfo& t = *o.type;
            uint32_t layout = RecordLayout(t);
            const void* self = t.Identity(o.value);
            for (const auto& m : *Entry(t).members)
                _items.push_made([&] { return SlotAt(*m.field->type, m.field->Address(self), *m.field->values); });
            WriteClass(layout, id, base);
            break;
        }
        case Object::Kind::List:
        {
            const TypeInfo& t = *o.type;
            uint32_t layout = ListLayout(t);
            size_t count = t.Count(o.value);
            // The capacity a list reaches by adding its items one by one: 4, then doubling.
            size_t capacity = count == 0 ? 0 : std::max<size_t>(4, std::bit_ceil(count));
            uint32_t items = ItemArray(t, capacity, o.value);
            int version = static_cast<const ListTypeBase&>(t).Version(_objects[index].value);
            _items.push_back(RefTo(items));
            _items.push_back(Int32(static_cast<int32_t>(count)));
            _items.push_back(Int32(version));
            WriteClass(layout, id, base);
            break;
        }
        case Object::Kind::Items:
        case Object::Kind::Array: WriteArray(index); break;
        case Object::Kind::Surrogate:
        {
            uint32_t layout = o.layout;
            std::unique_ptr<NrbfSerializationInfo> info = std::move(o.info);
            SurrogateMembers(*info);
            WriteClass(layout, id, base);
            _spareInfos.push_back(std::move(info));
            break;
        }
        }
        PopTo(mark);
    }

    static Item Int32(int32_t v) { return Number(NrbfPrimitiveType::Int32, static_cast<uint64_t>(int64_t{v})); }

    // A list's item array; an empty one is shared by every empty list of its element's class name,
    // as .NET shares it.
    uint32_t ItemArray(const TypeInfo& list, size_t capacity, const Value& value)
    {
        const TypeInfo& element = list.ElementType();
        int32_t library = ArrayLibrary(SpecOf(element));
        if (capacity == 0)
        {
            const std::string& name = *Entry(element).className;
            auto it = _emptyItems.find(name);
            if (it != _emptyItems.end())
                return it->second;
            uint32_t items = AddObject(Object::Kind::Items, &list, value, library, nullptr);
            _emptyItems.emplace(name, items);
            return items;
        }
        uint32_t items = AddObject(Object::Kind::Items, &list, value, library, nullptr);
        _objects[items].capacity = static_cast<uint32_t>(capacity);
        return items;
    }

    void SurrogateMembers(const NrbfSerializationInfo& info)
    {
        for (const auto& m : info.Members())
            _items.push_back(Slot(*m.type, m.value));
    }

    // A class record whose member values are _items[base...]; `id` negative for a value type.
    void WriteClass(uint32_t layoutIndex, int32_t id, size_t base)
    {
        const NrbfClassLayout& layout = Layout(layoutIndex);
        const NrbfTypeSpec* specs = layout.memberTypes.data();
        const size_t members = layout.memberTypes.size();
        if (_unwrittenLibraries > 0)
            WriteLibraries(layout, [this, base](size_t i) -> const Item& { return _items[base + i]; });
        WriteHeader(layoutIndex, id);
        // Values written inline add items after these and may move them: items are found by index.
        for (size_t i = 0; i < members; ++i)
            WriteValue(specs[i], _items[base + i]);
    }

    // The libraries of a record, its member values and member types, which come before it; once
    // every library has its record, there is nothing to look at.
    template <class ItemAt>
    void WriteLibraries(const NrbfClassLayout& layout, ItemAt&& itemAt)
    {
        const NrbfTypeSpec* specs = layout.memberTypes.data();
        const size_t members = layout.memberTypes.size();
        Library(layout.library);
        for (size_t i = 0; _unwrittenLibraries > 0 && i < members; ++i)
        {
            const NrbfTypeSpec& spec = specs[i];
            if (spec.kind == NrbfBinaryType::Primitive || spec.kind == NrbfBinaryType::String)
                continue;
            const Item& item = itemAt(i);
            int32_t library = item.kind == Item::Kind::Ref || item.kind == Item::Kind::Inline ? item.library
                              : item.kind == Item::Kind::Null && spec.kind == NrbfBinaryType::Class ? spec.library
                                                                                                  : -1;
            Library(library);
            if (spec.kind == NrbfBinaryType::Class)
                Library(spec.library);
        }
    }

    // A class record's record type, id and metadata, in full or as a reference to an earlier record.
    [[gnu::always_inline]] void WriteHeader(uint32_t layoutIndex, int32_t id)
    {
        int32_t metadataId = _metadataIds[layoutIndex];
        if (metadataId != kUnknown && metadataId != kAlwaysFull) [[likely]]
            _w.RecordWithIds(NrbfRecordType::ClassWithId, id, metadataId);
        else
            WriteFirstHeader(layoutIndex, id);
    }

    [[gnu::noinline]] void WriteFirstHeader(uint32_t layoutIndex, int32_t id)
    {
        const NrbfClassLayout& layout = Layout(layoutIndex);
        // Once a layout's first record is written, whether its later ones refer to an earlier
        // record (and to which) no longer changes, so that is decided once per layout.
        int32_t& metadataId = _metadataIds[layoutIndex];
        if (metadataId == kUnknown)
        {
            auto known = _metadata.find(layout.name);
            if (known != _metadata.end() && Layout(known->second.layout).SameAs(layout))
                metadataId = known->second.id;
        }
        if (metadataId != kUnknown && metadataId != kAlwaysFull)
        {
            _w.RecordWithId(NrbfRecordType::ClassWithId, id);
            _w.I32(metadataId);
        }
        else
        {
            _w.ClassWithMembersAndTypes(layout, id, [this](int32_t library) { return Library(library); });
            auto known = _metadata.find(layout.name);
            if (known == _metadata.end())
            {
                _metadata.emplace(layout.name, Metadata{id, layoutIndex});
                metadataId = id;
            }
            else
                metadataId = kAlwaysFull;
        }
    }

    // `item` may be on the item stack: only an inline value pushes items, and it is copied first.
    [[gnu::always_inline]] void WriteValue(const NrbfTypeSpec& spec, const Item& item)
    {
        if (spec.kind == NrbfBinaryType::Primitive)
        {
            if (item.kind != Item::Kind::Primitive || item.primitive != spec.primitive)
                Fail("a member declared " + std::string(NrbfPrimitiveName(spec.primitive)) +
                     " holds another kind of value");
            _w.Primitive(item.primitive, item.bits);
            return;
        }
        switch (item.kind)
        {
        case Item::Kind::Null: _w.Record(NrbfRecordType::ObjectNull); return;
        case Item::Kind::String: WriteString(*item.text); return;
        case Item::Kind::Primitive: _w.TypedPrimitive(item.primitive, item.bits); return;
        case Item::Kind::Ref:
        {
            int32_t id = ObjectId(item.object);
            _w.RecordWithId(NrbfRecordType::MemberReference, id);
            return;
        }
        case Item::Kind::Inline: WriteInlineItem(item); return;
        }
    }

    // Out of line, so that writing a number, a string or a reference stays a short call.
    [[gnu::noinline]] void WriteInlineItem(const Item inlined)
    {
        if (++_inlineDepth > kMaxInline)
            Fail("value types are nested more than " + std::to_string(kMaxInline) + " deep");
        WriteInline(inlined);
        --_inlineDepth;
    }

    void WriteInline(const Item& item)
    {
        int32_t id = InlineId();
        const Mark mark = Top();
        const size_t base = mark.items;
        const TypeInfo& t = *item.type;
        switch (item.shape)
        {
        case Item::Shape::Enum:
        {
            Item number;
            number.kind = Item::Kind::Primitive;
            bool wide = Layout(item.layout).memberTypes[0].primitive == NrbfPrimitiveType::Int64;
            number.primitive = wide ? NrbfPrimitiveType::Int64 : NrbfPrimitiveType::Int32;
            number.bits = wide ? item.bits : static_cast<uint64_t>(int64_t{static_cast<int32_t>(item.bits)});
            _items.push_back(std::move(number));
            break;
        }
        case Item::Shape::Struct:
        {
            const void* self = item.at;
            _inHeld += item.held;
            for (const auto& m : *Entry(t).members)
                _items.push_back(item.padding ? Padding(*m.field->type)
                                              : SlotAt(*m.field->type, m.field->Address(self), *m.field->values));
            _inHeld -= item.held;
            break;
        }
        case Item::Shape::Pair:
        {
            const auto& pair = static_cast<const PairTypeBase&>(t);
            if (item.padding)
            {
                _items.push_back(Padding(pair.KeyType()));
                _items.push_back(Padding(pair.ValueType()));
            }
            else
            {
                const void* self = item.at;
                _inHeld += item.held;
                _items.push_back(SlotAt(pair.KeyType(), pair.KeyAt(self), pair.KeyAccess()));
                _items.push_back(SlotAt(pair.ValueType(), pair.ValueAt(self), pair.ValueAccessOf()));
                _inHeld -= item.held;
            }
            break;
        }
        case Item::Shape::Surrogate: SurrogateMembers(*item.info); break;
        case Item::Shape::Fixed:
        {
            const auto* self = static_cast<const uint8_t*>(item.at);
            for (const NrbfFixedMember& m : Entry(t).surrogate->surrogate->FixedMembers())
            {
                uint64_t bits = 0;
                PrimitiveBitsAt(*m.type, self + m.offset, bits);
                _items.push_back(Number(PrimitiveOf(m.type->Kind()), bits));
            }
            break;
        }
        }
        WriteClass(item.layout, id, base);
        PopTo(mark);
    }

    // A pair as a value type: its key and value read where the pair is stored, or null ones for an
    // unused slot (`self` null) of a pair type whose slots pad with nulls.
    void WritePair(const PairWrite& p, const void* self)
    {
        if (++_inlineDepth > kMaxInline)
            Fail("value types are nested more than " + std::to_string(kMaxInline) + " deep");
        int32_t id = InlineId();
        const Mark mark = Top();
        Item parts[2];
        if (self)
        {
            parts[0] = SlotAt(*p.key, p.pair->KeyAt(self), *p.keyAccess);
            parts[1] = SlotAt(*p.value, p.pair->ValueAt(self), *p.valueAccess);
        }
        // Written as WriteClass writes it, from the two values here rather than from the stack.
        if (p.twoMembers)
        {
            const NrbfClassLayout& layout = Layout(p.layout);
            if (_unwrittenLibraries > 0)
                WriteLibraries(layout, [&parts](size_t i) -> const Item& { return parts[i]; });
            WriteHeader(p.layout, id);
            const NrbfTypeSpec* specs = layout.memberTypes.data();
            WriteValue(specs[0], parts[0]);
            WriteValue(specs[1], parts[1]);
        }
        else
        {
            _items.push_back(parts[0]);
            _items.push_back(parts[1]);
            WriteClass(p.layout, id, mark.items);
        }
        PopTo(mark);
        --_inlineDepth;
    }

    void WriteString(std::string_view text)
    {
        bool isNew = false;
        uint32_t slot = _strings.Find(text, _w, isNew);
        int32_t id = 0;
        if (Repeats(IdKind::String, slot))
            id = _previousId;
        else
        {
            ++_counter;
            id = isNew ? _counter : _stringIds[slot - 1];
            if (isNew)
                _stringIds.push_back(_counter);
            Looked(IdKind::String, slot, id);
        }
        if (isNew)
        {
            _w.RecordWithId(NrbfRecordType::BinaryObjectString, id);
            _w.Lps(text);
            _strings.Place(slot, _w.Size() - text.size());
        }
        else
            _w.RecordWithId(NrbfRecordType::MemberReference, id);
    }

    void WriteArray(uint32_t index)
    {
        Object& o = _objects[index];
        const TypeInfo& t = *o.type;
        const TypeInfo& element = t.ElementType();
        NrbfTypeSpec spec = SpecOf(element);
        Value value = _objects[index].value;
        int32_t id = o.id;
        bool items = o.kind == Object::Kind::Items;
        size_t count = 0;
        size_t capacity = 0;
        int32_t lengths[2] = {};
        size_t ranks = 1;
        NrbfArrayType shape = NrbfArrayType::Single;
        if (items)
        {
            capacity = o.capacity;
            count = capacity ? t.Count(value) : 0;
            lengths[0] = static_cast<int32_t>(capacity);
        }
        else
        {
            if (t.Rank() > 1)
            {
                std::vector<size_t> all = t.Lengths(value);
                if (all.size() > std::size(lengths))
                    Fail("arrays of more than two dimensions cannot be saved");
                ranks = all.size();
                capacity = 1;
                for (size_t r = 0; r < ranks; ++r)
                {
                    lengths[r] = static_cast<int32_t>(all[r]);
                    capacity *= all[r];
                }
            }
            else
            {
                capacity = t.Count(value);
                lengths[0] = static_cast<int32_t>(capacity);
            }
            count = capacity;
            shape = t.Rank() > 1                       ? NrbfArrayType::Rectangular
                    : element.Kind() == TypeKind::Array ? NrbfArrayType::Jagged
                                                        : NrbfArrayType::Single;
        }
        if (spec.kind == NrbfBinaryType::Class)
            Library(spec.library);
        _w.ArrayHeader(id, shape, spec, std::span<const int32_t>(lengths, ranks), {},
                       [this](int32_t library) { return Library(library); });

        // Pairs, the most common elements (saved fields are lists of them), are written without
        // taking an item for the pair itself.
        const bool pairs = capacity > 0 && element.Kind() == TypeKind::Pair;
        const PairWrite pair = pairs ? PairOf(element) : PairWrite{};
        // The engine's sequences keep their elements in one block: when the first, second and last
        // are where one block puts them, the rest are found without asking the type for each.
        const auto* first = static_cast<const uint8_t*>(count > 0 ? t.ElementAddress(value, 0) : nullptr);
        size_t stride = 0;
        if (first && count > 1)
        {
            auto start = reinterpret_cast<uintptr_t>(first);
            auto second = reinterpret_cast<uintptr_t>(t.ElementAddress(value, 1));
            auto last = reinterpret_cast<uintptr_t>(t.ElementAddress(value, count - 1));
            stride = second > start ? second - start : 0;
            if (stride && (last - start) / stride != count - 1)
                stride = 0;
            if (stride && (last - start) % stride != 0)
                stride = 0;
        }
        const bool block = first && (count == 1 || stride > 0);
        size_t nulls = 0;
        for (size_t i = 0; i < capacity; ++i)
        {
            const void* at = i >= count ? nullptr
                             : block    ? first + stride * i
                                        : t.ElementAddress(value, i);
            if (pairs && (at || (i >= count && pair.nullPadding)))
            {
                _w.Nulls(nulls);
                nulls = 0;
                WritePair(pair, at);
                continue;
            }
            const Mark mark = Top();
            const size_t base = mark.items;
            _items.push_made([&] {
                return at ? SlotAt(element, at, *t.ElementAccess())
                          : i < count ? Slot(element, t.ElementAt(value, i))
                                      : Padding(element);
            });
            if (spec.kind != NrbfBinaryType::Primitive && _items[base].kind == Item::Kind::Null)
                ++nulls;
            else
            {
                _w.Nulls(nulls);
                nulls = 0;
                WriteValue(spec, _items[base]);
            }
            PopTo(mark);
        }
        _w.Nulls(nulls);
    }

    struct Metadata
    {
        int32_t id;
        uint32_t layout;
    };

    const NrbfFormatter& _f;
    const NrbfTypeNames& _names;
    const KnownTypes& _known = KnownTypes::Get();
    NrbfByteWriter _w;

    TypeBook& _book;
    std::vector<int32_t> _libraryIds;  // per library of the book: its id in this stream, 0 before its record
    std::vector<int32_t> _metadataIds; // per layout of the book: the id of its metadata record, or the below
    std::unordered_map<std::string, Metadata> _metadata;
    std::unordered_map<std::string, uint32_t> _emptyItems;

    std::vector<Object>& _objects;
    PointerTable& _shared; // shared values by their identity, to their objects
    std::vector<uint32_t>& _queue;
    size_t _next = 0;
    Stack<Item> _items; // member values of the records being written, innermost last
    std::vector<Value> _held; // values that items read from, as long as the items are taken
    std::vector<std::unique_ptr<NrbfSerializationInfo>> _infos; // what inline surrogate items wrote
    WrittenStrings& _strings;
    std::vector<int32_t>& _stringIds;
    std::vector<std::unique_ptr<NrbfSerializationInfo>> _spareInfos;

    const TypeInfo* _lastType = nullptr; // the last type Entry found, and its index in the book
    uint32_t _lastEntry = 0;
    int32_t _counter = 0;
    IdKind _previousKind = IdKind::None;
    uint32_t _previousKey = 0;
    int32_t _previousId = 0;
    int _inlineDepth = 0;
    int _inHeld = 0; // above 0 while the members of a held value are taken
    size_t _unwrittenLibraries = 0; // libraries of the book without a record in this stream yet
};

} // namespace

class NrbfEncodeCache
{
public:
    std::mutex mutex;
    TypeBook book;
    std::unordered_map<const TypeInfo*, StreamEncoder::Scratch> scratch; // by the type of the root
};

std::shared_ptr<NrbfEncodeCache> NrbfFormatter::NewEncodeCache() { return std::make_shared<NrbfEncodeCache>(); }

NrbfResult<std::vector<uint8_t>> NrbfFormatter::Serialize(const Value& root) const
{
    try
    {
        // The formatter's book of types while no other thread writes with it, else one of its own.
        std::unique_lock<std::mutex> lock(_encodeCache->mutex, std::try_to_lock);
        TypeBook own;
        StreamEncoder::Scratch ownScratch;
        StreamEncoder encoder(*this, lock.owns_lock() ? _encodeCache->book : own,
                              lock.owns_lock() ? _encodeCache->scratch[root.Type()] : ownScratch);
        return NrbfResult<std::vector<uint8_t>>::Success(encoder.Run(root));
    }
    catch (const EncodeError& e)
    {
        return NrbfResult<std::vector<uint8_t>>::Failure(e.message);
    }
}

} // namespace engine
