/*
 * Walks a document from its root and puts out one flat run of records, with a queue for objects
 * that are referred to before they are written. Write makes one Emitter per call; Run numbers the
 * root and then empties the queue, while WriteValue adds each object it meets for the first time.
 * Ids, library records and class metadata all depend on what was written before, so the order of
 * calls decides the bytes. A failed check throws WriteError from any depth, and Write turns it
 * into a failed result.
 */
#include "engine/serialization/NrbfWriter.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "engine/serialization/NrbfByteWriter.h"

namespace engine
{
namespace
{

struct WriteError
{
    std::string message;
};

// Good for a single Run: the ids, the queue and the metadata are never reset. The document is held
// by reference and must outlive it.
class Emitter
{
public:
    explicit Emitter(const NrbfDocument& doc) : _doc(doc)
    {
        // Zero stands for "no id yet" in the three id tables, which works because the counter is
        // raised before use and the first id is 1.
        _objectIds.assign(doc.objects.size(), 0);
        _stringIds.assign(doc.strings.size(), 0);
        _libraryIds.assign(doc.libraries.size(), 0);
        _layoutMetadata.assign(doc.layouts.size(), kUnknown);
        _checked.assign(doc.objects.size(), false);
        // Records take some 20 bytes beside their strings; a size on the safe side saves the regrowing.
        size_t text = 0;
        for (const std::string& s : doc.strings)
            text += s.size();
        _w.Reserve(64 + text + 24 * doc.objects.size());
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
        // After the root id come the header id, -1, and the format's major and minor version, 1
        // and 0.
        I32(-1);
        I32(1);
        I32(0);
        // The root is queued by hand because no member led to it. It already has its id, so a
        // member pointing back at it writes a reference and does not queue it again.
        _queue.push_back(_doc.root.index);
        while (!_queue.empty())
        {
            // Taking from the front while new objects join at the back gives the breadth-first
            // order. An object gets its id before it is queued, so the id can be read from the
            // table here.
            uint32_t index = _queue.front();
            _queue.pop_front();
            const NrbfObject& o = _doc.objects[index];
            if (o.isArray)
                WriteArray(index);
            else
                WriteClass(index, _objectIds[index]);
        }
        U8(static_cast<uint8_t>(NrbfRecordType::MessageEnd));
        return _w.Take();
    }

private:
    enum class Kind : uint8_t
    {
        Object,
        String,
        Library,
    };

    // Never returns, so the code after a check may rely on it. The bytes written so far are lost
    // with the Emitter.
    [[noreturn]] static void Fail(std::string message) { throw WriteError{std::move(message)}; }

    // Must run before an object's layout is looked up. The result is remembered, so an object
    // referred to many times is checked once.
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
        // A value type gets the negated number and no table entry, so isNew stays false for it.
        // Example: the root takes 1, its library 2 and a string 3; after some other look-up takes
        // 4, meeting the string again uses up 5 but returns 3, and the next new object gets 6.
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
        // A negative index means a type without a library record; 0 cannot be mistaken for an id,
        // since ids start at 1.
        if (library < 0)
            return 0;
        if (static_cast<size_t>(library) >= _doc.libraries.size())
            Fail("a class refers to library " + std::to_string(library) + ", which the document lacks");
        auto index = static_cast<uint32_t>(library);
        // Answered without going through Id, because a library already written must not use up a
        // number; otherwise all later ids would shift.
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
        // A null has no type of its own, so the declared class decides; strings and primitives
        // need no library.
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
            // The value's own library goes before the declared one. If a member declared in
            // library 0 holds an instance from library 1 and neither is out yet, 1 is written
            // first and gets the lower id.
            Library(ValueLibrary(o.values[i], spec));
            if (spec.kind == NrbfBinaryType::Class)
                Library(spec.library);
        }

        // Once a layout's first record is written, whether its later ones refer to an earlier
        // record (and to which) no longer changes, so that is decided once per layout.
        int32_t& metadataId = _layoutMetadata[o.layout];
        if (metadataId == kUnknown)
        {
            // Metadata is kept by class name, and the first layout written under a name owns it. A
            // second layout of that name may refer to it only if it is the same; otherwise a
            // reader would apply the wrong members.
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
            // The libraries of the class and of its Class members are out by now, so asking for
            // them here returns ids and puts no library record in the middle of this one.
            _w.ClassWithMembersAndTypes(layout, id, [this](int32_t library) { return Library(library); });
            if (known == _metadata.end())
            {
                // Registered before the member values are written, so value types nested in them
                // can already refer to this record.
                _metadata.emplace(layout.name, Metadata{id, o.layout});
                metadataId = id;
            }
            else
                metadataId = kAlwaysFull;
        }
        for (size_t i = 0; i < layout.memberTypes.size(); ++i)
            WriteValue(layout.memberTypes[i], o.values[i], layout.memberNames[i]);
    }

    void WriteValue(const NrbfTypeSpec& spec, const NrbfValue& v, const std::string& where)
    {
        // A declared primitive is written bare, without a type code, so the kinds must match
        // exactly: an Int64 in an Int32 member would write 8 bytes where a reader takes 4, and
        // everything after it would be misread.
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
            // Here the declared type does not tell the primitive's type, so a code goes first: an
            // Int32 becomes byte 8 for the record, byte 8 for the type and 4 bytes of value.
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
            // Inline writing recurses, so a value type that contains itself would never end; 64
            // levels pass and the 65th fails.
            if (++_inlineDepth > 64)
                Fail("value types are nested more than 64 deep");
            int32_t id = Id(Kind::Object, v.index, true, isNew);
            WriteClass(v.index, id);
            --_inlineDepth;
            return;
        }
        int32_t id = Id(Kind::Object, v.index, false, isNew);
        // Only the first meeting queues the object, so it gets one record of its own however many
        // references point to it.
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
        // The text goes out at the first meeting, as strings are never queued; later meetings
        // write only the id.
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
        // Lengths of 2 and 3 call for 6 values, and a length of 0 calls for none. With no lengths
        // the product would stay 1, so that case is refused separately.
        size_t count = 1;
        for (int32_t l : o.lengths)
        {
            if (l < 0)
                Fail("array " + std::to_string(index) + " has a negative length");
            count *= static_cast<size_t>(l);
        }
        if (o.lengths.empty() || count != o.values.size())
            Fail("array " + std::to_string(index) + " has a value count unlike its lengths");
        // Has to precede the array header, which needs the library's id.
        if (element.kind == NrbfBinaryType::Class)
            Library(element.library);

        _w.ArrayHeader(id, o.arrayType, element, o.lengths, o.lowerBounds,
                       [this](int32_t library) { return Library(library); });

        static const std::string kElement = "array element";
        size_t nulls = 0;
        for (const NrbfValue& v : o.values)
        {
            // Nulls are only counted until a value or the end follows, so three nulls and an
            // object give one run of 3 and then the object. A null among primitives is passed on
            // and fails in WriteValue.
            if (element.kind != NrbfBinaryType::Primitive && v.IsNull())
            {
                ++nulls;
                continue;
            }
            FlushNulls(nulls);
            WriteValue(element, v, kElement);
        }
        // Writes the nulls at the end of the array, which no later value would flush.
        FlushNulls(nulls);
    }

    void FlushNulls(size_t& nulls)
    {
        _w.Nulls(nulls);
        nulls = 0;
    }

    // ---- bytes ----
    void U8(uint8_t b) { _w.U8(b); }
    void I32(int32_t v) { _w.I32(v); }
    void Lps(const std::string& s) { _w.Lps(s); }

    void RawPrimitive(const NrbfValue& v)
    {
        // A decimal travels as text. It takes no string id, so a string value sharing that text is
        // still written in full when first met.
        if (v.primitive == NrbfPrimitiveType::Decimal)
        {
            if (v.index >= _doc.strings.size())
                Fail("a decimal value has no text");
            Lps(_doc.strings[v.index]);
            return;
        }
        if (!_w.Primitive(v.primitive, v.bits))
            Fail("a primitive value without a type");
    }

    struct Metadata
    {
        int32_t id;
        uint32_t layout;
    };

    const NrbfDocument& _doc;
    NrbfByteWriter _w;
    std::vector<int32_t> _objectIds;
    std::vector<int32_t> _stringIds;
    std::vector<int32_t> _libraryIds;
    std::deque<uint32_t> _queue;
    std::unordered_map<std::string, Metadata> _metadata;
    // Per layout: the id of the record holding its metadata, or one of these.
    static constexpr int32_t kUnknown = 0;
    // Cannot be a small negative number such as -1, because a value type's negative id may be a
    // real metadata id.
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
    // Only WriteError becomes a failed result; other exceptions, such as running out of memory,
    // pass through to the caller.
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
