/*
 * Decodes a .NET binary serialization stream into an NrbfDocument in one forward pass, then fills
 * in references once the end marker is reached. NrbfReader::Read builds a Parser, whose Run checks
 * the header and hands each top-level record to its reader; class and array records recurse
 * through ReadValueInto for nested values. What is read goes into the document's own tables and is
 * named by index, while IdTable translates the stream's ids into those indices. A malformed stream
 * unwinds the whole recursion as a ReadError, which Read turns into a failed result.
 */
#include "engine/serialization/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <sstream>
#include <type_traits>
#include <unordered_map>

namespace engine
{
namespace
{

// Thrown by Fail and caught in NrbfReader::Read. It does not derive from std::exception, so a
// handler for that type placed in between would not stop it.
struct ReadError
{
    std::string message;
};

std::string Hex(size_t offset)
{
    std::ostringstream out;
    out << "0x" << std::hex << offset;
    return out.str();
}

// What the stream defines under each id: the string or object, the class metadata a class record
// brings and the library, each kept apart as before. Writers count ids up from 1 (value types down
// from -1), so dense tables indexed by the id hold them; an id beyond what the input could number
// goes to a map, so the tables never outgrow the input.
class IdTable
{
public:
    // Each entry is its index plus one; 0: nothing defined.
    struct Entry
    {
        // Written by Pack. The three fields are independent, so a library and an object may use
        // the same id without clashing, and a class record fills both value and layout.
        uint32_t value = 0; // strings and objects: an index below 2^31 and one bit for the kind
        uint32_t layout = 0;
        uint32_t library = 0;
    };

    // Dense tables accept magnitudes up to _dense. For 1600 input bytes that is 816, and each
    // table starts with min(817, 116) = 116 entries; id 817 would go to the map.
    explicit IdTable(size_t inputBytes) : _dense(inputBytes / 2 + 16)
    {
        // Room for the ids a file of this size usually numbers, so that the tables seldom regrow.
        size_t start = std::min<size_t>(_dense + 1, inputBytes / 16 + 16);
        _positive.resize(start);
        _negative.resize(start);
    }

    // The entry of `id`, made empty if it has none yet.
    Entry& Get(int32_t id)
    {
        // Most ids fall in the tables as they are: that case alone stays inline.
        if (id > 0 && static_cast<uint64_t>(id) < _positive.size())
            return _positive[static_cast<size_t>(id)];
        // Id 0 lands here too, in slot 0 of the negative table. The INT32_MIN test sends that id
        // down the slow path.
        if (id <= 0 && id != INT32_MIN && static_cast<uint64_t>(-int64_t{id}) < _negative.size())
            return _negative[static_cast<size_t>(-int64_t{id})];
        return GetSlow(id);
    }

    // The entry of `id`; null when nothing is defined under it.
    const Entry* Find(int32_t id)
    {
        // A dense slot is returned even when it is still blank, so a caller must also test the
        // field it needs for 0 and not just the pointer.
        if (Entry* e = Dense(id, false))
            return e;
        uint64_t n = Magnitude(id);
        // Get would have grown the table to reach an id of this size, so one beyond the table's
        // end was never defined and the map need not be searched.
        if (n <= _dense)
            return nullptr;
        auto it = _sparse.find(id);
        return it == _sparse.end() ? nullptr : &it->second;
    }

    // The index is stored plus one so that 0 can mean undefined, and the top bit marks a string.
    // String 4 becomes 0x80000005 and object 4 becomes 5.
    static uint32_t Pack(NrbfValue v)
    {
        return (v.index + 1) | (v.kind == NrbfValue::Kind::String ? 0x80000000u : 0u);
    }
    static NrbfValue Unpack(uint32_t p)
    {
        // Valid only for a nonzero packed value: 0 would wrap round to index 0xffffffff. Callers
        // therefore check the entry's value first.
        uint32_t index = (p & 0x7fffffffu) - 1;
        return p & 0x80000000u ? NrbfValue::String(index) : NrbfValue::Object(index);
    }

private:
    // Takes the ids that the inline tests in Get turned away: either the table grows to reach the
    // id or the id gets a map entry.
    [[gnu::noinline]] Entry& GetSlow(int32_t id)
    {
        if (Entry* e = Dense(id, true))
            return *e;
        return _sparse[id];
    }

    // -2^31 has no positive twin; it always goes to the map.
    static uint64_t Magnitude(int32_t id)
    {
        // The negation is done in 64 bits because -(-2^31) overflows a 32-bit int.
        return id > 0 ? static_cast<uint64_t>(id) : static_cast<uint64_t>(-int64_t{id});
    }

    // Growing may move the table, so a pointer or reference to an entry lasts only until the next
    // call that can grow it. Callers read or write the field at once and keep no entry across the
    // reading of another record.
    Entry* Dense(int32_t id, bool grow)
    {
        std::vector<Entry>& table = id > 0 ? _positive : _negative;
        uint64_t n = Magnitude(id);
        if (n < table.size())
            return &table[n];
        if (!grow || n > _dense)
            return nullptr;
        // Doubling keeps repeated growth cheap, n + 1 covers a jump past the doubled size, and the
        // cap keeps the table within _dense + 1. With 116 entries and a cap of 817, id 116 grows
        // it to 232, id 500 to 501.
        table.resize(std::min<uint64_t>(_dense + 1, std::max<uint64_t>(n + 1, table.size() * 2)));
        return &table[n];
    }

    // The largest id magnitude that a dense table may hold; larger ones live in _sparse.
    uint64_t _dense;
    std::vector<Entry> _positive;
    std::vector<Entry> _negative;
    std::unordered_map<int32_t, Entry> _sparse;
};

// Holds the read position and the half-built document for one decoding. An instance serves a
// single Run, since the position is never reset and the document is moved out at the end. The
// input span is not owned and must outlive the parser.
class Parser
{
public:
    Parser(std::span<const uint8_t> bytes, const NrbfReadLimits& limits)
        : _data(bytes), _limits(limits), _ids(bytes.size())
    {
        // A limit of 0 selects a budget that scales with the input: 1000 bytes allow 1,000,000 +
        // 64,000 = 1,064,000 array elements in total. Spend draws on it.
        _elementBudget = limits.maxElements ? limits.maxElements : 1'000'000 + 64 * bytes.size();
    }

    NrbfDocument Run()
    {
        if (_data.empty())
            Fail("the stream is empty");
        // Save files average about 28 bytes a record; room for that many spares the regrowing and
        // stays in proportion to the input.
        _doc.objects.reserve(_data.size() / 24 + 8);
        _doc.strings.reserve(_data.size() / 64 + 8);
        _doc.layouts.reserve(_data.size() / 512 + 8);
        _fixups.reserve(_data.size() / 128 + 8);
        // Each record's offset is taken before its type byte is read, so that errors point at the
        // start of the record.
        size_t at = _pos;
        if (U8() != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader))
            FailAt(at, "the stream does not begin with a serialization header");
        int32_t rootId = I32();
        I32(); // header id
        int32_t major = I32();
        int32_t minor = I32();
        if (major != 1 || minor != 0)
            FailAt(at, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

        // Top-level records must define something: nulls, references and bare primitives are
        // refused here, though ReadValueInto accepts them as values. Running out of input before
        // the end marker fails in U8.
        for (;;)
        {
            at = _pos;
            auto type = static_cast<NrbfRecordType>(U8());
            if (type == NrbfRecordType::MessageEnd)
                break;
            switch (type)
            {
            case NrbfRecordType::BinaryLibrary: ReadLibrary(); break;
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes: ReadClass(type, at, 0, false); break;
            case NrbfRecordType::BinaryObjectString: ReadString(at); break;
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: ReadArray(type, at, 0); break;
            default: FailAt(at, Unexpected(type, "as a top-level record"));
            }
        }

        // Must wait for the end marker, because a reference may name an object that is defined
        // later in the stream.
        ResolveReferences();
        const IdTable::Entry* root = _ids.Find(rootId);
        // An id can have an entry without naming an object, for instance when only a library uses
        // it, so the value is tested as well.
        if (!root || !root->value)
            Fail("the root object " + std::to_string(rootId) + " is not in the stream");
        _doc.root = IdTable::Unpack(root->value);
        // The number of bytes consumed, end marker included. Bytes after the marker are not looked
        // at and cause no error.
        _doc.length = _pos;
        return std::move(_doc);
    }

private:
    // ---- bytes ----
    [[noreturn]] void Fail(const std::string& message) { throw ReadError{message}; }
    [[noreturn]] void FailAt(size_t offset, const std::string& message) { Fail("at byte " + Hex(offset) + ": " + message); }

    // _pos never passes the end of the data, so this subtraction cannot wrap. Code that advances
    // _pos must check the bytes left first.
    size_t Remaining() const { return _data.size() - _pos; }
    void Need(size_t n)
    {
        // Comparing with the bytes left, instead of testing _pos + n against the size, avoids an
        // overflow for a large n.
        if (n > Remaining())
            FailShort(n);
    }
    // Apart, so that the check above stays small enough to be inlined everywhere.
    [[noreturn, gnu::noinline]] void FailShort(size_t n)
    {
        FailAt(_pos, "the stream ends early (" + std::to_string(n) + " more bytes expected, " +
                         std::to_string(Remaining()) + " left)");
    }
    uint8_t U8()
    {
        Need(1);
        return _data[_pos++];
    }
    // One bounds check, then one load where the machine is little-endian like the stream.
    template <size_t N>
    uint64_t LittleEndian()
    {
        Need(N);
        const uint8_t* p = _data.data() + _pos;
        _pos += N;
        if constexpr (std::endian::native == std::endian::little)
        {
            using Word = std::conditional_t<N == 8, uint64_t, std::conditional_t<N == 4, uint32_t, uint16_t>>;
            static_assert(sizeof(Word) == N);
            Word w;
            // memcpy is used because the position need not be aligned for Word, and a direct load
            // through a cast pointer would be undefined behaviour.
            std::memcpy(&w, p, N);
            return w;
        }
        else
        {
            uint64_t v = 0;
            for (size_t i = 0; i < N; ++i)
                v |= static_cast<uint64_t>(p[i]) << (8 * i);
            return v;
        }
    }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(LittleEndian<4>())); }

    // A length-prefixed string: 7-bit groups, at most five bytes, then UTF-8.
    std::string Lps()
    {
        size_t at = _pos;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7)
        {
            // Shifts of 0, 7, 14, 21 and 28 are the five permitted groups; a continuation bit on
            // the fifth byte leads to this error before a sixth is read.
            if (shift > 28)
                FailAt(at, "a string length prefix is longer than five bytes");
            uint8_t b = U8();
            // The low group comes first: bytes 0x96 0x01 give 0x16 | (1 << 7) = 150.
            length |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                break;
        }
        if (length > 0x7fffffffu)
            FailAt(at, "a string length is negative");
        // Checked before the string is built, so a false length cannot cause a large allocation.
        if (length > Remaining())
            FailAt(at, "a string of " + std::to_string(length) + " bytes is longer than the " +
                           std::to_string(Remaining()) + " bytes left");
        std::string s(reinterpret_cast<const char*>(_data.data() + _pos), length);
        _pos += length;
        return s;
    }

    // Reads a signed 32-bit count and refuses negative values, so callers may cast the result to
    // an unsigned type. Zero is accepted; `what` only words the error.
    int32_t Count(const char* what)
    {
        size_t at = _pos;
        int32_t n = I32();
        if (n < 0)
            FailAt(at, std::string("negative ") + what + " " + std::to_string(n));
        return n;
    }

    // ---- ids ----
    void Register(int32_t id, NrbfValue v, size_t at)
    {
        // Slot 0 exists in the table, so without this test id 0 would be registered like any
        // other.
        if (id == 0)
            FailAt(at, "object id 0 is not allowed");
        uint32_t& value = _ids.Get(id).value;
        if (value)
            FailTwice(id, at);
        value = IdTable::Pack(v);
    }
    [[noreturn, gnu::noinline]] void FailTwice(int32_t id, size_t at)
    {
        FailAt(at, "object id " + std::to_string(id) + " is defined twice");
    }

    uint32_t Library(int32_t id, size_t at)
    {
        // Turns the stream's library id into an index into the document's libraries. Unlike object
        // references this is resolved at once, so the library record has to come before its first
        // use.
        const IdTable::Entry* e = _ids.Find(id);
        if (!e || !e->library)
            FailAt(at, "library id " + std::to_string(id) + " is used before it is declared");
        return e->library - 1;
    }

    void ReadLibrary()
    {
        size_t at = _pos;
        int32_t id = I32();
        std::string name = Lps();
        uint32_t& library = _ids.Get(id).library;
        if (library)
            FailAt(at, "library id " + std::to_string(id) + " is declared twice");
        // Index plus one, taken before the push: the first library stores 1 and Library returns 0
        // for it.
        library = static_cast<uint32_t>(_doc.libraries.size() + 1);
        _doc.libraries.push_back(std::move(name));
    }

    static std::string Unexpected(NrbfRecordType type, const char* where)
    {
        auto code = static_cast<int>(type);
        // Tested before the range check, since the codes of these two records lie above 17 and
        // they would otherwise be reported as unknown.
        if (type == NrbfRecordType::MethodCall || type == NrbfRecordType::MethodReturn)
            return "remoting record " + std::to_string(code) + " is not supported";
        if (code > 17)
            return "unknown record type " + std::to_string(code);
        return "record type " + std::to_string(code) + " is not allowed " + where;
    }

    // ---- primitives ----
    NrbfPrimitiveType PrimitiveCode(size_t at)
    {
        uint8_t code = U8();
        if (!NrbfIsPrimitiveType(code))
            FailAt(at, "invalid primitive type " + std::to_string(code));
        return static_cast<NrbfPrimitiveType>(code);
    }

    NrbfValue Primitive(NrbfPrimitiveType type)
    {
        // Values are kept as 64 raw bits. Signed integers are sign-extended, so the SByte byte
        // 0xff becomes 0xffffffffffffffff, while unsigned ones are zero-extended; Single and
        // Double keep their bit patterns unconverted.
        switch (type)
        {
        case NrbfPrimitiveType::Boolean: return NrbfValue::Bool(U8() != 0);
        case NrbfPrimitiveType::Byte: return NrbfValue::Primitive(type, U8());
        case NrbfPrimitiveType::SByte:
            return NrbfValue::Primitive(type, static_cast<uint64_t>(int64_t{static_cast<int8_t>(U8())}));
        case NrbfPrimitiveType::Int16:
            return NrbfValue::Primitive(type,
                                        static_cast<uint64_t>(int64_t{static_cast<int16_t>(LittleEndian<2>())}));
        case NrbfPrimitiveType::UInt16: return NrbfValue::Primitive(type, LittleEndian<2>());
        case NrbfPrimitiveType::Int32:
            return NrbfValue::Primitive(type,
                                        static_cast<uint64_t>(int64_t{static_cast<int32_t>(LittleEndian<4>())}));
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single: return NrbfValue::Primitive(type, LittleEndian<4>());
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime: return NrbfValue::Primitive(type, LittleEndian<8>());
        case NrbfPrimitiveType::Char: return NrbfValue::Primitive(type, Utf8Char());
        case NrbfPrimitiveType::Decimal:
        {
            // A decimal arrives as text and stays text: the value keeps its Decimal type, and its
            // index points into the document's strings.
            NrbfValue v = NrbfValue::Primitive(type, 0);
            v.index = _doc.AddString(Lps());
            return v;
        }
        case NrbfPrimitiveType::None: break;
        }
        Fail("invalid primitive type");
    }

    // One character in UTF-8; malformed bytes read as U+FFFD, as .NET's decoder does.
    uint32_t Utf8Char()
    {
        uint8_t b = U8();
        if (b < 0x80)
            return b;
        // The lead byte tells how many continuation bytes follow. A stray continuation byte, or a
        // lead byte of 0xf8 and above, gives -1.
        int more = (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : -1;
        if (more < 0)
            return 0xfffd;
        // Masks off the length marker, leaving 5, 4 or 3 payload bits. For 0xe2 0x82 0xac the
        // steps are 2, then 130, then 8364, which is U+20AC.
        uint32_t cp = b & (0x3f >> more);
        for (int i = 0; i < more; ++i)
        {
            // The byte that breaks the sequence is not consumed, so it is read as the start of
            // whatever comes next.
            if (Remaining() == 0 || (_data[_pos] & 0xc0) != 0x80)
                return 0xfffd;
            cp = (cp << 6) | (_data[_pos++] & 0x3f);
        }
        return cp;
    }

    // ---- type information ----
    // Completes `spec`, whose kind is read already.
    void AdditionalInfo(NrbfTypeSpec& spec, size_t at)
    {
        switch (spec.kind)
        {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: spec.primitive = PrimitiveCode(_pos); break;
        case NrbfBinaryType::SystemClass: spec.className = Lps(); break;
        case NrbfBinaryType::Class:
        {
            spec.className = Lps();
            size_t libAt = _pos;
            // The spec stores the document's library index, not the id found in the stream.
            spec.library = static_cast<int32_t>(Library(I32(), libAt));
            break;
        }
        case NrbfBinaryType::String:
        case NrbfBinaryType::Object:
        case NrbfBinaryType::ObjectArray:
        case NrbfBinaryType::StringArray: break;
        default: FailAt(at, "invalid member type " + std::to_string(static_cast<int>(spec.kind)));
        }
    }

    NrbfBinaryType BinaryTypeCode()
    {
        size_t at = _pos;
        uint8_t code = U8();
        if (code > 7)
            FailAt(at, "invalid member type " + std::to_string(code));
        return static_cast<NrbfBinaryType>(code);
    }

    // ---- records ----
    struct Slot
    {
        // Indices instead of a pointer to the value, because reading nested records adds to
        // _doc.objects and may move its elements.
        uint32_t object;
        uint32_t index;
    };

    // Reads a value record into objects[slot.object].values[slot.index]. Returns the number of
    // elements it covers (more than one for a run of nulls, which only arrays allow).
    size_t ReadValueInto(Slot slot, size_t depth, size_t maxNulls)
    {
        for (;;)
        {
            size_t at = _pos;
            auto type = static_cast<NrbfRecordType>(U8());
            switch (type)
            {
            // A library declaration may stand in front of the value that needs it. It fills no
            // slot, so the loop goes on to the next record, with a fresh offset for errors.
            case NrbfRecordType::BinaryLibrary: ReadLibrary(); continue;
            case NrbfRecordType::ObjectNull: Store(slot, NrbfValue::Null()); return 1;
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple:
            {
                size_t n = type == NrbfRecordType::ObjectNullMultiple256 ? U8() : static_cast<size_t>(Count("null count"));
                // Class members pass 0 for maxNulls, which rules out runs altogether; each null
                // member needs a record of its own.
                if (maxNulls == 0)
                    FailAt(at, "a run of nulls outside an array");
                // An empty run would leave ReadArray's index where it was, and a longer one would
                // carry it past the end. With 7 elements left, runs of 1 to 7 are accepted.
                if (n == 0 || n > maxNulls)
                    FailAt(at, "a run of " + std::to_string(n) + " nulls where " + std::to_string(maxNulls) +
                                   " elements are left");
                return n; // the elements are null already
            }
            case NrbfRecordType::MemberReference:
            {
                int32_t id = I32();
                // The slot stays null until ResolveReferences fills it, even if the target is
                // already known.
                _fixups.push_back({slot, id, at});
                return 1;
            }
            case NrbfRecordType::MemberPrimitiveTyped:
            {
                NrbfPrimitiveType p = PrimitiveCode(_pos);
                Store(slot, Primitive(p));
                return 1;
            }
            case NrbfRecordType::BinaryObjectString: Store(slot, ReadString(at)); return 1;
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
                // The nested record is read completely before Store looks up the slot's object, so
                // objects added meanwhile do no harm.
                Store(slot, ReadClass(type, at, depth + 1, true));
                return 1;
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: Store(slot, ReadArray(type, at, depth + 1)); return 1;
            default: FailAt(at, Unexpected(type, "as a member or element value"));
            }
        }
    }

    // The records most members and elements are, read in place of ReadValueInto (which reads them
    // the same way); false, having read nothing, for any other record.
    bool ReadCommonMember(Slot slot)
    {
        // Leaves the end of input to ReadValueInto, whose first read reports it with the proper
        // offset.
        if (Remaining() == 0)
            return false;
        size_t at = _pos;
        switch (static_cast<NrbfRecordType>(_data[_pos]))
        {
        case NrbfRecordType::ObjectNull: ++_pos; return true; // the member is null already
        case NrbfRecordType::MemberReference:
        {
            ++_pos;
            int32_t id = I32();
            _fixups.push_back({slot, id, at});
            return true;
        }
        case NrbfRecordType::BinaryObjectString:
            ++_pos;
            Store(slot, ReadString(at));
            return true;
        default: return false;
        }
    }

    // Does no checking of its own: the object must already exist with room for the index, which is
    // why objects and arrays are added before their contents are read.
    void Store(Slot slot, NrbfValue v) { _doc.objects[slot.object].values[slot.index] = v; }

    NrbfValue ReadString(size_t at)
    {
        int32_t id = I32();
        NrbfValue v = NrbfValue::String(_doc.AddString(Lps()));
        Register(id, v, at);
        return v;
    }

    void CheckDepth(size_t depth, size_t at)
    {
        // Class and array records nest by recursion, so this limit also bounds the use of the call
        // stack. Top-level records have depth 0, hence a limit of 2 permits two levels below them.
        if (depth > _limits.maxNesting)
            FailAt(at, "records are nested more than " + std::to_string(_limits.maxNesting) + " deep");
    }

    // Reads the body of a class record whose type byte, at `at`, is already consumed. The layout
    // comes from an earlier record for ClassWithId and from this one otherwise; the members then
    // follow in layout order. `inlineValue` is true when the record stands as a member or element.
    NrbfValue ReadClass(NrbfRecordType type, size_t at, size_t depth, bool inlineValue)
    {
        CheckDepth(depth, at);
        int32_t id = I32();
        uint32_t layoutIndex = 0;
        if (type == NrbfRecordType::ClassWithId)
        {
            size_t metaAt = _pos;
            int32_t metadataId = I32();
            const IdTable::Entry* e = _ids.Find(metadataId);
            // Only a record that carried its own layout registers one, so metadataId cannot name
            // an object that was itself read through ClassWithId.
            if (!e || !e->layout)
                FailAt(metaAt, "class metadata of object " + std::to_string(metadataId) + " is not in the stream");
            layoutIndex = e->layout - 1;
        }
        else
        {
            NrbfClassLayout layout;
            layout.name = Lps();
            int32_t members = Count("member count");
            // Each member name takes at least its one-byte length prefix, so this bounds the
            // reservation below by the size of the input.
            if (static_cast<size_t>(members) > Remaining())
                FailAt(at, "a class of " + std::to_string(members) + " members in " + std::to_string(Remaining()) +
                               " bytes");
            layout.memberNames.reserve(static_cast<size_t>(members));
            for (int32_t i = 0; i < members; ++i)
                layout.memberNames.push_back(Lps());
            bool typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                         type == NrbfRecordType::ClassWithMembersAndTypes;
            layout.hasTypes = typed;
            if (typed)
            {
                // All the member kinds come first, then the extra information of each.
                layout.memberTypes.resize(static_cast<size_t>(members));
                for (NrbfTypeSpec& spec : layout.memberTypes)
                    spec.kind = BinaryTypeCode();
                for (NrbfTypeSpec& spec : layout.memberTypes)
                    AdditionalInfo(spec, _pos);
            }
            else
                layout.memberTypes.assign(static_cast<size_t>(members), NrbfTypeSpec::Object());
            if (type == NrbfRecordType::ClassWithMembers || type == NrbfRecordType::ClassWithMembersAndTypes)
            {
                size_t libAt = _pos;
                layout.library = static_cast<int32_t>(Library(I32(), libAt));
            }
            layoutIndex = _doc.AddLayout(std::move(layout));
            // Registered before the members are read, so that a nested object of the same class
            // can already refer to this layout by id.
            uint32_t& metadata = _ids.Get(id).layout;
            if (metadata)
                FailAt(at, "object id " + std::to_string(id) + " is defined twice");
            metadata = layoutIndex + 1;
        }

        // Every member takes at least one byte, so a count beyond the bytes left is a lie.
        size_t members = _doc.layouts[layoutIndex].memberNames.size();
        // Needed for ClassWithId above all: such a record is only nine bytes long before its
        // members but may name a layout with thousands of them, and the object is allocated next.
        if (members > Remaining())
            FailAt(at, "an object of " + std::to_string(members) + " members in " + std::to_string(Remaining()) +
                           " bytes");
        // .NET gives value-type instances negative ids; a class instance written inline by another
        // writer stays a reference object.
        uint32_t index = _doc.AddClassObject(layoutIndex, inlineValue && id < 0);
        _doc.objects[index].streamId = id;
        NrbfValue self = NrbfValue::Object(index);
        // Done before the members are read, so a nested record that reuses this id is reported as
        // the duplicate.
        Register(id, self, at);
        for (size_t i = 0; i < members; ++i)
        {
            // Looked up again for each member, because a nested class record can add a layout and
            // move the table. The reference must not be used after the member has been read.
            const NrbfTypeSpec& spec = _doc.layouts[layoutIndex].memberTypes[i];
            if (spec.kind == NrbfBinaryType::Primitive)
                Store({index, static_cast<uint32_t>(i)}, Primitive(spec.primitive));
            else if (!ReadCommonMember({index, static_cast<uint32_t>(i)}))
                ReadValueInto({index, static_cast<uint32_t>(i)}, depth, 0);
        }
        return self;
    }

    // The budget is shared by the arrays of the whole stream. It is needed because a few bytes can
    // declare a huge array and fill it with one run of nulls, so the input size alone does not
    // limit the memory used.
    void Spend(size_t count, size_t at)
    {
        if (count > _elementBudget)
            FailAt(at, "an array of " + std::to_string(count) + " elements exceeds what the stream may declare");
        _elementBudget -= count;
    }

    // Reads the body of an array record. The three single-array records imply their shape and, but
    // for primitives, their element type; a BinaryArray spells out shape, rank, lengths, lower
    // bounds and element type in that order.
    NrbfValue ReadArray(NrbfRecordType type, size_t at, size_t depth)
    {
        CheckDepth(depth, at);
        int32_t id = I32();
        NrbfTypeSpec element;
        NrbfArrayType shape = NrbfArrayType::Single;
        std::vector<int32_t> lengths;
        std::vector<int32_t> lowerBounds;
        switch (type)
        {
        case NrbfRecordType::ArraySinglePrimitive:
        {
            lengths.push_back(Count("array length"));
            element = NrbfTypeSpec::Primitive(PrimitiveCode(_pos));
            break;
        }
        case NrbfRecordType::ArraySingleObject:
            lengths.push_back(Count("array length"));
            element = NrbfTypeSpec::Object();
            break;
        case NrbfRecordType::ArraySingleString:
            lengths.push_back(Count("array length"));
            element = NrbfTypeSpec::String();
            break;
        default:
        {
            size_t shapeAt = _pos;
            uint8_t code = U8();
            if (code > 5)
                FailAt(shapeAt, "invalid array shape " + std::to_string(code));
            shape = static_cast<NrbfArrayType>(code);
            size_t rankAt = _pos;
            int32_t rank = I32();
            if (rank < 1 || rank > 32)
                FailAt(rankAt, "invalid array rank " + std::to_string(rank));
            bool single = shape == NrbfArrayType::Single || shape == NrbfArrayType::SingleOffset ||
                          shape == NrbfArrayType::Jagged || shape == NrbfArrayType::JaggedOffset;
            if (single && rank != 1)
                FailAt(rankAt, "a single-dimensional array of rank " + std::to_string(rank));
            for (int32_t i = 0; i < rank; ++i)
                lengths.push_back(Count("array length"));
            // Lower bounds are present only for the offset shapes; for the others lowerBounds
            // stays empty.
            if (shape == NrbfArrayType::SingleOffset || shape == NrbfArrayType::JaggedOffset ||
                shape == NrbfArrayType::RectangularOffset)
                for (int32_t i = 0; i < rank; ++i)
                    lowerBounds.push_back(I32());
            element.kind = BinaryTypeCode();
            AdditionalInfo(element, _pos);
            break;
        }
        }

        uint64_t count = 1;
        for (int32_t l : lengths)
        {
            count *= static_cast<uint64_t>(l);
            // Checked after every factor: both operands are then below 2^31, so the product fits
            // in 64 bits. Lengths 65536 and 32768 give 2^31 and are refused, while 65536 and 32767
            // pass this test.
            if (count > 0x7fffffffu)
                FailAt(at, "an array of more than 2^31 elements");
        }
        bool primitive = element.kind == NrbfBinaryType::Primitive;
        if (primitive)
        {
            // Raw values: each takes its size (at least one byte) of the input.
            int size = NrbfPrimitiveSize(element.primitive);
            // A size of 0 is counted as one byte, the least a value can take. 1000 elements of
            // size 4 need 4000 bytes left. The test precedes AddArray, so nothing is allocated for
            // data that cannot be there.
            if (count * static_cast<uint64_t>(size ? size : 1) > Remaining())
                FailAt(at, "an array of " + std::to_string(count) + " " +
                               std::string(NrbfPrimitiveName(element.primitive)) + " values in " +
                               std::to_string(Remaining()) + " bytes");
        }
        Spend(static_cast<size_t>(count), at);

        // Copied out because `element` is moved into the document on the next line.
        const NrbfPrimitiveType elementPrimitive = element.primitive;
        uint32_t index = _doc.AddArray(std::move(element), std::move(lengths), shape);
        _doc.objects[index].lowerBounds = std::move(lowerBounds);
        _doc.objects[index].streamId = id;
        NrbfValue self = NrbfValue::Object(index);
        Register(id, self, at);
        size_t n = static_cast<size_t>(count);
        if (primitive)
        {
            // Primitive elements have no record type bytes between them, so they are read
            // directly.
            for (size_t i = 0; i < n; ++i)
                Store({index, static_cast<uint32_t>(i)}, Primitive(elementPrimitive));
        }
        else
        {
            // Elements are numbered in one flat sequence whatever the rank. A run of nulls
            // advances i by its length: with n = 10 and i = 3, a run of 5 continues at 8. Passing
            // n - i as the limit keeps i from overshooting.
            for (size_t i = 0; i < n;)
                i += ReadCommonMember({index, static_cast<uint32_t>(i)})
                         ? 1
                         : ReadValueInto({index, static_cast<uint32_t>(i)}, depth, n - i);
        }
        return self;
    }

    void ResolveReferences()
    {
        for (const Fixup& f : _fixups)
        {
            const IdTable::Entry* target = _ids.Find(f.id);
            if (!target || !target->value)
                FailAt(f.at, "reference to object " + std::to_string(f.id) + ", which the stream never defines");
            // References to the same id receive the same index, so shared objects stay shared and
            // cycles come out as cycles.
            Store(f.slot, IdTable::Unpack(target->value));
        }
    }

    struct Fixup
    {
        Slot slot;
        int32_t id;
        // Offset of the reference record, kept because _pos has long moved on when a missing
        // target is noticed.
        size_t at;
    };

    std::span<const uint8_t> _data;
    size_t _pos = 0;
    NrbfReadLimits _limits;
    size_t _elementBudget = 0;
    NrbfDocument _doc;
    IdTable _ids; // objects and strings, class metadata and libraries
    // References in stream order, so the first unresolved one is the one reported.
    std::vector<Fixup> _fixups;
};

} // namespace

NrbfResult<NrbfDocument> NrbfReader::Read(std::span<const uint8_t> bytes, const NrbfReadLimits& limits)
{
    try
    {
        Parser parser(bytes, limits);
        // The document leaves the parser only when Run succeeds; on an error the partly filled one
        // is destroyed with the parser.
        return NrbfResult<NrbfDocument>::Success(parser.Run());
    }
    catch (const ReadError& e)
    {
        return NrbfResult<NrbfDocument>::Failure(e.message);
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory is reported as an ordinary failure, so a stream too large to
        // decode does not end the program.
        return NrbfResult<NrbfDocument>::Failure("out of memory while decoding");
    }
}

} // namespace engine
