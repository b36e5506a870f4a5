#include "engine/serialization/NrbfWriter.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace engine
{
namespace
{

struct WriteError
{
    std::string message;
};

class Emitter
{
public:
    explicit Emitter(const NrbfDocument& doc) : _doc(doc)
    {
        _objectIds.assign(doc.objects.size(), 0);
        _stringIds.assign(doc.strings.size(), 0);
        _libraryIds.assign(doc.libraries.size(), 0);
        _layoutMetadata.assign(doc.layouts.size(), kUnknown);
        _checked.assign(doc.objects.size(), false);
        // Most records take a few bytes beside their strings; a rough size saves the regrowing.
        size_t text = 0;
        for (const std::string& s : doc.strings)
            text += s.size();
        _out.reserve(64 + text + 12 * doc.objects.size());
    }

    std::vector<uint8_t> Run()
    {
        if (!_doc.root.IsObject())
            Fail("the root is not an object");
        CheckObject(_doc.root.index);
        bool isNew = false;
        int32_t rootId = Id(Kind::Object, _doc.root.index, false, isNew);
        U8(static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader));
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        _queue.push_back(_doc.root.index);
        while (!_queue.empty())
        {
            uint32_t index = _queue.front();
            _queue.pop_front();
            const NrbfObject& o = _doc.objects[index];
            if (o.isArray)
                WriteArray(index);
            else
                WriteClass(index, _objectIds[index]);
        }
        U8(static_cast<uint8_t>(NrbfRecordType::MessageEnd));
        return std::move(_out);
    }

private:
    enum class Kind : uint8_t
    {
        Object,
        String,
        Library,
    };

    [[noreturn]] static void Fail(std::string message) { throw WriteError{std::move(message)}; }

    void CheckObject(uint32_t index)
    {
        if (index < _checked.size() && _checked[index])
            return;
        if (index >= _doc.objects.size())
            Fail("a value refers to object " + std::to_string(index) + " of " + std::to_string(_doc.objects.size()));
        const NrbfObject& o = _doc.objects[index];
        if (!o.isArray && o.layout >= _doc.layouts.size())
            Fail("object " + std::to_string(index) + " has no class layout");
        if (!o.isArray && o.values.size() != _doc.layouts[o.layout].memberNames.size())
            Fail("object " + std::to_string(index) + " of class " + _doc.layouts[o.layout].name +
                 " has a value count unlike its member count");
        _checked[index] = true;
    }

    // ---- ids, counted the way .NET's writer counts them: every look-up of an object takes the next
    // number, even when the object already has an id, except a repeat of the previous look-up. ----
    int32_t Id(Kind kind, uint32_t index, bool valueType, bool& isNew)
    {
        isNew = false;
        if (_hasPrevious && _previousKind == kind && _previousIndex == index)
            return _previousId;
        ++_counter;
        int32_t id = 0;
        if (valueType)
            id = -_counter;
        else
        {
            std::vector<int32_t>& table =
                kind == Kind::Object ? _objectIds : kind == Kind::String ? _stringIds : _libraryIds;
            if (table[index] == 0)
            {
                table[index] = _counter;
                isNew = true;
            }
            id = table[index];
        }
        _hasPrevious = true;
        _previousKind = kind;
        _previousIndex = index;
        _previousId = id;
        return id;
    }

    // The library's id, writing its record first when this is the first record that needs it.
    int32_t Library(int32_t library)
    {
        if (library < 0)
            return 0;
        if (static_cast<size_t>(library) >= _doc.libraries.size())
            Fail("a class refers to library " + std::to_string(library) + ", which the document lacks");
        auto index = static_cast<uint32_t>(library);
        if (_libraryIds[index] != 0)
            return _libraryIds[index];
        bool isNew = false;
        int32_t id = Id(Kind::Library, index, false, isNew);
        U8(static_cast<uint8_t>(NrbfRecordType::BinaryLibrary));
        I32(id);
        Lps(_doc.libraries[index]);
        return id;
    }

    // The library a value's own type lives in (its class, or an array's element class).
    int32_t ValueLibrary(const NrbfValue& v, const NrbfTypeSpec& declared)
    {
        if (v.IsObject())
        {
            CheckObject(v.index);
            const NrbfObject& o = _doc.objects[v.index];
            if (o.isArray)
                return o.elementType.kind == NrbfBinaryType::Class ? o.elementType.library : -1;
            return _doc.layouts[o.layout].library;
        }
        if (v.IsNull() && declared.kind == NrbfBinaryType::Class)
            return declared.library;
        return -1;
    }

    // ---- records ----
    void WriteClass(uint32_t index, int32_t id)
    {
        CheckObject(index);
        const NrbfObject& o = _doc.objects[index];
        const NrbfClassLayout& layout = _doc.layouts[o.layout];
        Library(layout.library);
        // The libraries of the member values and member types come before the record.
        for (size_t i = 0; i < layout.memberTypes.size(); ++i)
        {
            const NrbfTypeSpec& spec = layout.memberTypes[i];
            if (spec.kind == NrbfBinaryType::Primitive || spec.kind == NrbfBinaryType::String)
                continue;
            Library(ValueLibrary(o.values[i], spec));
            if (spec.kind == NrbfBinaryType::Class)
                Library(spec.library);
        }

        // Once a layout's first record is written, whether its later ones refer to an earlier
        // record (and to which) no longer changes, so that is decided once per layout.
        int32_t& metadataId = _layoutMetadata[o.layout];
        if (metadataId == kUnknown)
        {
            auto known = _metadata.find(layout.name);
            if (known != _metadata.end() && _doc.layouts[known->second.layout].SameAs(layout))
                metadataId = known->second.id;
        }
        if (metadataId != kUnknown && metadataId != kAlwaysFull)
        {
            U8(static_cast<uint8_t>(NrbfRecordType::ClassWithId));
            I32(id);
            I32(metadataId);
        }
        else
        {
            auto known = _metadata.find(layout.name);
            bool system = layout.library < 0;
            U8(static_cast<uint8_t>(system ? NrbfRecordType::SystemClassWithMembersAndTypes
                                           : NrbfRecordType::ClassWithMembersAndTypes));
            I32(id);
            Lps(layout.name);
            I32(static_cast<int32_t>(layout.memberNames.size()));
            for (const std::string& name : layout.memberNames)
                Lps(name);
            for (const NrbfTypeSpec& spec : layout.memberTypes)
                U8(static_cast<uint8_t>(spec.kind));
            for (const NrbfTypeSpec& spec : layout.memberTypes)
                AdditionalInfo(spec);
            if (!system)
                I32(Library(layout.library));
            if (known == _metadata.end())
            {
                _metadata.emplace(layout.name, Metadata{id, o.layout});
                metadataId = id;
            }
            else
                metadataId = kAlwaysFull;
        }
        for (size_t i = 0; i < layout.memberTypes.size(); ++i)
            WriteValue(layout.memberTypes[i], o.values[i], layout.memberNames[i]);
    }

    void AdditionalInfo(const NrbfTypeSpec& spec)
    {
        switch (spec.kind)
        {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: U8(static_cast<uint8_t>(spec.primitive)); break;
        case NrbfBinaryType::SystemClass: Lps(spec.className); break;
        case NrbfBinaryType::Class:
            Lps(spec.className);
            I32(Library(spec.library));
            break;
        default: break;
        }
    }

    void WriteValue(const NrbfTypeSpec& spec, const NrbfValue& v, const std::string& where)
    {
        if (spec.kind == NrbfBinaryType::Primitive)
        {
            if (!v.IsPrimitive() || v.primitive != spec.primitive)
                Fail("member " + where + " is declared " + std::string(NrbfPrimitiveName(spec.primitive)) +
                     " but holds another kind of value");
            RawPrimitive(v);
            return;
        }
        switch (v.kind)
        {
        case NrbfValue::Kind::Null: U8(static_cast<uint8_t>(NrbfRecordType::ObjectNull)); return;
        case NrbfValue::Kind::String: WriteString(v.index); return;
        case NrbfValue::Kind::Primitive:
            U8(static_cast<uint8_t>(NrbfRecordType::MemberPrimitiveTyped));
            U8(static_cast<uint8_t>(v.primitive));
            RawPrimitive(v);
            return;
        case NrbfValue::Kind::Object: break;
        }
        CheckObject(v.index);
        const NrbfObject& o = _doc.objects[v.index];
        bool isNew = false;
        if (o.valueType && !o.isArray)
        {
            if (++_inlineDepth > 64)
                Fail("value types are nested more than 64 deep");
            int32_t id = Id(Kind::Object, v.index, true, isNew);
            WriteClass(v.index, id);
            --_inlineDepth;
            return;
        }
        int32_t id = Id(Kind::Object, v.index, false, isNew);
        if (isNew)
            _queue.push_back(v.index);
        U8(static_cast<uint8_t>(NrbfRecordType::MemberReference));
        I32(id);
    }

    void WriteString(uint32_t index)
    {
        if (index >= _doc.strings.size())
            Fail("a value refers to string " + std::to_string(index) + " of " + std::to_string(_doc.strings.size()));
        bool isNew = false;
        int32_t id = Id(Kind::String, index, false, isNew);
        if (isNew)
        {
            U8(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString));
            I32(id);
            Lps(_doc.strings[index]);
        }
        else
        {
            U8(static_cast<uint8_t>(NrbfRecordType::MemberReference));
            I32(id);
        }
    }

    void WriteArray(uint32_t index)
    {
        const NrbfObject& o = _doc.objects[index];
        int32_t id = _objectIds[index];
        const NrbfTypeSpec& element = o.elementType;
        size_t count = 1;
        for (int32_t l : o.lengths)
        {
            if (l < 0)
                Fail("array " + std::to_string(index) + " has a negative length");
            count *= static_cast<size_t>(l);
        }
        if (o.lengths.empty() || count != o.values.size())
            Fail("array " + std::to_string(index) + " has a value count unlike its lengths");
        if (element.kind == NrbfBinaryType::Class)
            Library(element.library);

        bool plain = o.arrayType == NrbfArrayType::Single && o.lengths.size() == 1 && o.lowerBounds.empty();
        if (plain && element.kind == NrbfBinaryType::Primitive)
        {
            U8(static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive));
            I32(id);
            I32(o.lengths[0]);
            U8(static_cast<uint8_t>(element.primitive));
        }
        else if (plain && (element.kind == NrbfBinaryType::String || element.kind == NrbfBinaryType::Object))
        {
            U8(static_cast<uint8_t>(element.kind == NrbfBinaryType::String ? NrbfRecordType::ArraySingleString
                                                                           : NrbfRecordType::ArraySingleObject));
            I32(id);
            I32(o.lengths[0]);
        }
        else
        {
            U8(static_cast<uint8_t>(NrbfRecordType::BinaryArray));
            I32(id);
            U8(static_cast<uint8_t>(o.arrayType));
            I32(static_cast<int32_t>(o.lengths.size()));
            for (int32_t l : o.lengths)
                I32(l);
            bool offsets = o.arrayType == NrbfArrayType::SingleOffset || o.arrayType == NrbfArrayType::JaggedOffset ||
                           o.arrayType == NrbfArrayType::RectangularOffset;
            if (offsets)
                for (size_t i = 0; i < o.lengths.size(); ++i)
                    I32(i < o.lowerBounds.size() ? o.lowerBounds[i] : 0);
            U8(static_cast<uint8_t>(element.kind));
            AdditionalInfo(element);
        }

        static const std::string kElement = "array element";
        size_t nulls = 0;
        for (const NrbfValue& v : o.values)
        {
            if (element.kind != NrbfBinaryType::Primitive && v.IsNull())
            {
                ++nulls;
                continue;
            }
            FlushNulls(nulls);
            WriteValue(element, v, kElement);
        }
        FlushNulls(nulls);
    }

    void FlushNulls(size_t& nulls)
    {
        if (nulls == 1)
            U8(static_cast<uint8_t>(NrbfRecordType::ObjectNull));
        else if (nulls > 1 && nulls < 256)
        {
            U8(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256));
            U8(static_cast<uint8_t>(nulls));
        }
        else if (nulls >= 256)
        {
            U8(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple));
            I32(static_cast<int32_t>(nulls));
        }
        nulls = 0;
    }

    // ---- bytes ----
    void U8(uint8_t b) { _out.push_back(b); }
    void LittleEndian(uint64_t v, int n)
    {
        uint8_t bytes[8];
        for (int i = 0; i < n; ++i)
            bytes[i] = static_cast<uint8_t>(v >> (8 * i));
        _out.insert(_out.end(), bytes, bytes + n);
    }
    void I32(int32_t v) { LittleEndian(static_cast<uint32_t>(v), 4); }
    void Lps(const std::string& s)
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
        _out.insert(_out.end(), prefix, prefix + n);
        _out.insert(_out.end(), s.begin(), s.end());
    }

    void RawPrimitive(const NrbfValue& v)
    {
        switch (v.primitive)
        {
        case NrbfPrimitiveType::Boolean: U8(v.bits ? 1 : 0); return;
        case NrbfPrimitiveType::Char: Utf8(static_cast<uint32_t>(v.bits)); return;
        case NrbfPrimitiveType::Decimal:
            if (v.index >= _doc.strings.size())
                Fail("a decimal value has no text");
            Lps(_doc.strings[v.index]);
            return;
        case NrbfPrimitiveType::None: Fail("a primitive value without a type");
        default: LittleEndian(v.bits, NrbfPrimitiveSize(v.primitive)); return;
        }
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

    struct Metadata
    {
        int32_t id;
        uint32_t layout;
    };

    const NrbfDocument& _doc;
    std::vector<uint8_t> _out;
    std::vector<int32_t> _objectIds;
    std::vector<int32_t> _stringIds;
    std::vector<int32_t> _libraryIds;
    std::deque<uint32_t> _queue;
    std::unordered_map<std::string, Metadata> _metadata;
    // Per layout: the id of the record holding its metadata, or one of these.
    static constexpr int32_t kUnknown = 0;
    static constexpr int32_t kAlwaysFull = INT32_MIN;
    std::vector<int32_t> _layoutMetadata;
    std::vector<bool> _checked; // objects whose layout and value count were checked
    int32_t _counter = 0;
    bool _hasPrevious = false;
    Kind _previousKind = Kind::Object;
    uint32_t _previousIndex = 0;
    int32_t _previousId = 0;
    int _inlineDepth = 0;
};

} // namespace

NrbfResult<std::vector<uint8_t>> NrbfWriter::Write(const NrbfDocument& document)
{
    try
    {
        Emitter emitter(document);
        return NrbfResult<std::vector<uint8_t>>::Success(emitter.Run());
    }
    catch (const WriteError& e)
    {
        return NrbfResult<std::vector<uint8_t>>::Failure(e.message);
    }
}

} // namespace engine
