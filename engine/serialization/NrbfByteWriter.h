#pragma once
// The bytes of MS-NRBF records: numbers, length-prefixed strings, primitive values, class metadata,
// array headers and runs of nulls. Shared by the writer of documents and the formatter's encoder,
// which must lay records out alike. Library ids come from the caller, which writes a library's
// record before the first record that names it.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfDocument.h"

namespace engine
{

class NrbfByteWriter
{
public:
    NrbfByteWriter() = default;
    // It writes through pointers into its own buffer.
    NrbfByteWriter(const NrbfByteWriter&) = delete;
    NrbfByteWriter& operator=(const NrbfByteWriter&) = delete;

    // Room for `bytes` without regrowing.
    void Reserve(size_t bytes) { _out.reserve(bytes); }
    size_t Size() const { return _out.size() + static_cast<size_t>(_next - _stage); }
    // Where the byte at `offset` is. The bytes of one call of Bytes stay together: a run of them that
    // starts at `offset` can be read from here.
    const uint8_t* At(size_t offset) const
    {
        return offset < _out.size() ? _out.data() + offset : _stage + (offset - _out.size());
    }
    // The bytes written; the writer is empty afterwards.
    std::vector<uint8_t> Take()
    {
        Flush();
        std::vector<uint8_t> out = std::move(_out);
        _out.clear();
        return out;
    }

    [[gnu::always_inline]] void U8(uint8_t b) { *Room(1) = b; }
    void Record(NrbfRecordType type) { U8(static_cast<uint8_t>(type)); }
    void Bytes(const void* data, size_t n)
    {
        if (n > kStage / 2) [[unlikely]]
        {
            Flush();
            _out.insert(_out.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + n);
        }
        else if (n)
            std::memcpy(Room(n), data, n);
    }
    void LittleEndian(uint64_t v, int n) { Store(Room(static_cast<size_t>(n)), v, n); }
    [[gnu::always_inline]] void I32(int32_t v) { Store(Room(4), static_cast<uint32_t>(v), 4); }
    // A record type and the id that follows it.
    [[gnu::always_inline]] void RecordWithId(NrbfRecordType type, int32_t id)
    {
        uint8_t* p = Room(5);
        p[0] = static_cast<uint8_t>(type);
        Store(p + 1, static_cast<uint32_t>(id), 4);
    }

    // A record type and the two ids that follow it (a record and the one whose metadata it shares).
    [[gnu::always_inline]] void RecordWithIds(NrbfRecordType type, int32_t id, int32_t other)
    {
        uint8_t* p = Room(9);
        p[0] = static_cast<uint8_t>(type);
        Store(p + 1, static_cast<uint32_t>(id), 4);
        Store(p + 5, static_cast<uint32_t>(other), 4);
    }

    // 7-bit groups of the length, then the UTF-8 bytes.
    void Lps(std::string_view s)
    {
        auto length = static_cast<uint32_t>(s.size());
        uint8_t prefix[5];
        int n = 0;
        do
        {
            uint8_t b = length & 0x7f;
            length >>= 7;
            if (length)
                b |= 0x80;
            prefix[n++] = b;
        } while (length);
        Bytes(prefix, static_cast<size_t>(n));
        Bytes(s.data(), s.size());
    }

    void Utf8(uint32_t cp)
    {
        if (cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            cp = 0xfffd;
        if (cp < 0x80)
            U8(static_cast<uint8_t>(cp));
        else if (cp < 0x800)
        {
            U8(static_cast<uint8_t>(0xc0 | (cp >> 6)));
            U8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
        }
        else if (cp < 0x10000)
        {
            U8(static_cast<uint8_t>(0xe0 | (cp >> 12)));
            U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
            U8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
        }
        else
        {
            U8(static_cast<uint8_t>(0xf0 | (cp >> 18)));
            U8(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3f)));
            U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
            U8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
        }
    }

    // A primitive of fixed size or a character; false for Decimal and None, which need more.
    bool Primitive(NrbfPrimitiveType type, uint64_t bits)
    {
        switch (type)
        {
        case NrbfPrimitiveType::Boolean: U8(bits ? 1 : 0); return true;
        case NrbfPrimitiveType::Char: Utf8(static_cast<uint32_t>(bits)); return true;
        case NrbfPrimitiveType::Decimal:
        case NrbfPrimitiveType::None: return false;
        default: LittleEndian(bits, FixedSize(type)); return true;
        }
    }

    // A primitive after its record type and primitive type, as a member of the root object type
    // holds it; false for Decimal and None, as Primitive.
    bool TypedPrimitive(NrbfPrimitiveType type, uint64_t bits)
    {
        int size = FixedSize(type);
        if (size == 0 || type == NrbfPrimitiveType::Char)
        {
            Record(NrbfRecordType::MemberPrimitiveTyped);
            U8(static_cast<uint8_t>(type));
            return Primitive(type, bits);
        }
        uint8_t* p = Room(2 + static_cast<size_t>(size));
        p[0] = static_cast<uint8_t>(NrbfRecordType::MemberPrimitiveTyped);
        p[1] = static_cast<uint8_t>(type);
        Store(p + 2, type == NrbfPrimitiveType::Boolean ? (bits ? 1 : 0) : bits, size);
        return true;
    }

    // A run of nulls among an array's elements, in the shortest record that holds it.
    void Nulls(size_t nulls)
    {
        if (nulls == 1)
            Record(NrbfRecordType::ObjectNull);
        else if (nulls > 1 && nulls < 256)
        {
            Record(NrbfRecordType::ObjectNullMultiple256);
            U8(static_cast<uint8_t>(nulls));
        }
        else if (nulls >= 256)
        {
            Record(NrbfRecordType::ObjectNullMultiple);
            I32(static_cast<int32_t>(nulls));
        }
    }

    // The extra type information of a member or element type. `libraryId(index)` gives the id of
    // a library already written.
    template <class LibraryId>
    void AdditionalInfo(const NrbfTypeSpec& spec, LibraryId&& libraryId)
    {
        switch (spec.kind)
        {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: U8(static_cast<uint8_t>(spec.primitive)); break;
        case NrbfBinaryType::SystemClass: Lps(spec.className); break;
        case NrbfBinaryType::Class:
            Lps(spec.className);
            I32(libraryId(spec.library));
            break;
        default: break;
        }
    }

    // A class record with its full metadata: name, members, their types and the library.
    template <class LibraryId>
    void ClassWithMembersAndTypes(const NrbfClassLayout& layout, int32_t id, LibraryId&& libraryId)
    {
        bool system = layout.library < 0;
        RecordWithId(system ? NrbfRecordType::SystemClassWithMembersAndTypes : NrbfRecordType::ClassWithMembersAndTypes,
                     id);
        Lps(layout.name);
        I32(static_cast<int32_t>(layout.memberNames.size()));
        for (const std::string& name : layout.memberNames)
            Lps(name);
        for (const NrbfTypeSpec& spec : layout.memberTypes)
            U8(static_cast<uint8_t>(spec.kind));
        for (const NrbfTypeSpec& spec : layout.memberTypes)
            AdditionalInfo(spec, libraryId);
        if (!system)
            I32(libraryId(layout.library));
    }

    // An array's record up to its first element: the short records for single-dimensional arrays
    // of primitives, strings and objects, the general one otherwise.
    template <class LibraryId>
    void ArrayHeader(int32_t id, NrbfArrayType shape, const NrbfTypeSpec& element, std::span<const int32_t> lengths,
                     std::span<const int32_t> lowerBounds, LibraryId&& libraryId)
    {
        bool plain = shape == NrbfArrayType::Single && lengths.size() == 1 && lowerBounds.empty();
        if (plain && element.kind == NrbfBinaryType::Primitive)
        {
            RecordWithId(NrbfRecordType::ArraySinglePrimitive, id);
            I32(lengths[0]);
            U8(static_cast<uint8_t>(element.primitive));
        }
        else if (plain && (element.kind == NrbfBinaryType::String || element.kind == NrbfBinaryType::Object))
        {
            RecordWithId(element.kind == NrbfBinaryType::String ? NrbfRecordType::ArraySingleString
                                                                : NrbfRecordType::ArraySingleObject,
                         id);
            I32(lengths[0]);
        }
        else
        {
            RecordWithId(NrbfRecordType::BinaryArray, id);
            U8(static_cast<uint8_t>(shape));
            I32(static_cast<int32_t>(lengths.size()));
            for (int32_t l : lengths)
                I32(l);
            bool offsets = shape == NrbfArrayType::SingleOffset || shape == NrbfArrayType::JaggedOffset ||
                           shape == NrbfArrayType::RectangularOffset;
            if (offsets)
                for (size_t i = 0; i < lengths.size(); ++i)
                    I32(i < lowerBounds.size() ? lowerBounds[i] : 0);
            U8(static_cast<uint8_t>(element.kind));
            AdditionalInfo(element, libraryId);
        }
    }

private:
    // NrbfPrimitiveSize, here where a call for every number would cost as much as the number.
    static int FixedSize(NrbfPrimitiveType type)
    {
        static constexpr int8_t kSizes[] = {0, 1, 1, 0, 0, 0, 8, 2, 4, 8, 1, 4, 8, 8, 2, 4, 8};
        auto i = static_cast<size_t>(type);
        return i < std::size(kSizes) ? kSizes[i] : 0;
    }

    // The low `n` bytes of `v`, least significant first.
    static void Store(uint8_t* p, uint64_t v, int n)
    {
        if constexpr (std::endian::native == std::endian::little)
        {
            if (n == 4)
            {
                auto u = static_cast<uint32_t>(v);
                std::memcpy(p, &u, 4);
                return;
            }
            if (n == 8)
            {
                std::memcpy(p, &v, 8);
                return;
            }
        }
        for (int i = 0; i < n; ++i)
            p[i] = static_cast<uint8_t>(v >> (8 * i));
    }

    // `n` bytes (at most half the stage) to write at the end. Bytes are written into a small stage
    // and appended to the output a stage at a time, so the output is never filled with zeros
    // first. The stage's end is fixed, so `_next` is all that a byte store makes the compiler read
    // again.
    [[gnu::always_inline]] uint8_t* Room(size_t n)
    {
        if (static_cast<size_t>(_stage + kStage - _next) < n) [[unlikely]]
            Flush();
        uint8_t* p = _next;
        _next += n;
        return p;
    }
    // Moves the stage's bytes to the output; below the size at which copying would start
    // streaming, so a flush is a few vector moves.
    [[gnu::noinline]] void Flush()
    {
        _out.insert(_out.end(), _stage, _next);
        _next = _stage;
    }

    static constexpr size_t kStage = 2048;
    std::vector<uint8_t> _out; // the bytes written before those in the stage
    uint8_t _stage[kStage];
    uint8_t* _next = _stage; // the stage is written up to here
};

} // namespace engine
