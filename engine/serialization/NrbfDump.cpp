/*
 * Prints a document as indented ASCII text, starting at its root. Write makes a Printer, which
 * first counts how often each object is referred to and then walks the values recursively. Objects
 * met more than once get a label at their first printing and a short back reference afterwards,
 * which also ends cycles. Nesting beyond a fixed depth makes the walk fail, and that failure
 * passes up through each level to Write. The number, string and class name helpers keep no state
 * and are used by the Printer too.
 */
#include "engine/serialization/NrbfDump.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace engine
{
namespace
{

// Matched character for character by ClassName, so a qualifier that differs in any part stays in
// the printed name.
constexpr std::string_view kStandardQualifier =
    ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Bounds the recursion of Value, Class and Array, and with it the use of the call stack. The root
// is at depth 0, so an object at depth 256 still prints and one at 257 fails.
constexpr size_t kMaxDepth = 256;

// Code points of UTF-8 text; malformed bytes read as U+FFFD, as .NET's decoder reads them.
std::vector<uint32_t> CodePoints(std::string_view s)
{
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
    {
        auto b = static_cast<uint8_t>(s[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence.
        int more = b < 0x80 ? 0 : (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : -1;
        if (more < 0)
        {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one, two or three
        // following bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = U+00E9.
        uint32_t cp = more == 0 ? b : b & (0x3f >> more);
        size_t j = 1;
        for (; j <= static_cast<size_t>(more); ++j)
        {
            if (i + j >= s.size() || (static_cast<uint8_t>(s[i + j]) & 0xc0) != 0x80)
                break;
            cp = (cp << 6) | (static_cast<uint8_t>(s[i + j]) & 0x3f);
        }
        // A sequence cut short becomes one U+FFFD for the bytes accepted so far. The byte that
        // broke it is not consumed: E2 41 reads as U+FFFD and then "A".
        if (j <= static_cast<size_t>(more))
        {
            out.push_back(0xfffd);
            i += j;
            continue;
        }
        out.push_back(cp);
        i += j;
    }
    return out;
}

void AppendEscaped(std::string& out, uint32_t cp)
{
    switch (cp)
    {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    if (cp >= 0x20 && cp <= 0x7e)
    {
        out += static_cast<char>(cp);
        return;
    }
    auto unit = [&out](uint32_t u) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u & 0xffff));
        out += buf;
    };
    if (cp > 0xffff)
    {
        cp -= 0x10000;
        unit(0xd800 + (cp >> 10));
        unit(0xdc00 + (cp & 0x3ff));
    }
    else
        unit(cp);
}

// The shortest decimal that reads back to the same value, in the general format: as many
// significant digits as the shortest form needs, exponent form when the exponent is below -4 or
// not below that digit count.
template <class F>
std::string General(F value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Both zeros compare equal to 0, so the sign bit has to tell them apart.
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    char shortest[64];
    auto result = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    // Counts the digits before the exponent, passing over sign and point. 1500 is "1.5e+03" here,
    // so two digits, and %.2G then prints 1.5E+03.
    int digits = 0;
    for (char* p = shortest; p < result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            ++digits;
    char buf[64];
    for (;; ++digits)
    {
        std::snprintf(buf, sizeof buf, "%.*G", digits, static_cast<double>(value));
        // Next to a power of two the value's interval is lopsided, and the shortest digits rounded
        // to their own length can fall outside it; then more digits are needed.
        F back{};
        std::from_chars(buf, buf + std::strlen(buf), back);
        // Parsed back as F, not as double, so a float is held only to float precision. The loop
        // ends at max_digits10 at the latest, which is enough digits for any value to read back.
        if (back == value || digits >= std::numeric_limits<F>::max_digits10)
            return buf;
    }
}

class Printer
{
public:
    // Keeps references to both arguments, so they must outlive the printer. The two tables run
    // parallel to doc.objects.
    Printer(const NrbfDocument& doc, const NrbfDump::EnumNamer& names) : _doc(doc), _names(names)
    {
        _references.assign(doc.objects.size(), 0);
        _labels.assign(doc.objects.size(), 0);
    }

    // Counting has to be finished before printing, because an object's first printing must already
    // show whether it will be referred to again. Counts and labels are not reset, so a printer
    // serves one run. On false, `out` holds partial text.
    bool Run(std::string& out)
    {
        CountReferences();
        out = "# nrbf-peer dump 1\nroot = ";
        if (!Value(out, _doc.root, 0))
            return false;
        out += '\n';
        return true;
    }

private:
    // Empty arrays go without a label even when shared; they are printed in full at each place.
    bool Labelled(uint32_t index) const
    {
        const NrbfObject& o = _doc.objects[index];
        return _references[index] > 1 && !(o.isArray && o.values.empty());
    }

    // Uses its own stack instead of recursion, so the depth limit is not needed here. Each
    // reference is counted, but an object's values are visited only the first time it is reached,
    // so cycles come to an end.
    void CountReferences()
    {
        std::vector<uint32_t> stack;
        auto reach = [&](const NrbfValue& v) {
            if (!v.IsObject() || v.index >= _doc.objects.size())
                return;
            if (_references[v.index]++ == 0)
                stack.push_back(v.index);
        };
        reach(_doc.root);
        while (!stack.empty())
        {
            uint32_t index = stack.back();
            stack.pop_back();
            const NrbfValueList& values = _doc.objects[index].values;
            // Reversed, so that objects are first reached in print order.
            for (auto it = values.rbegin(); it != values.rend(); ++it)
                reach(*it);
        }
    }

    static void Indent(std::string& out, size_t depth) { out.append(2 * depth, ' '); }

    // False means that an object lies too deep or its index is out of range; the callers stop at
    // once and pass it on. A string index out of range prints as an empty string.
    bool Value(std::string& out, const NrbfValue& v, size_t depth)
    {
        switch (v.kind)
        {
        case NrbfValue::Kind::Null: out += "null"; return true;
        case NrbfValue::Kind::String:
            out += "String ";
            out += NrbfDump::Quote(v.index < _doc.strings.size() ? _doc.strings[v.index] : std::string());
            return true;
        case NrbfValue::Kind::Primitive: Primitive(out, v); return true;
        case NrbfValue::Kind::Object: break;
        }
        if (depth > kMaxDepth || v.index >= _doc.objects.size())
            return false;
        if (Labelled(v.index))
        {
            // Label 0 means not printed yet. A shared object prints as "&1 ..." the first time and
            // as "*1" from then on.
            if (_labels[v.index])
            {
                out += '*';
                out += std::to_string(_labels[v.index]);
                return true;
            }
            // Set before the members are printed, so that a member leading back to this object
            // finds the label instead of recursing again.
            _labels[v.index] = ++_nextLabel;
            out += '&';
            out += std::to_string(_nextLabel);
            out += ' ';
        }
        const NrbfObject& o = _doc.objects[v.index];
        return o.isArray ? Array(out, o, depth) : Class(out, o, depth);
    }

    bool Class(std::string& out, const NrbfObject& o, size_t depth)
    {
        const NrbfClassLayout& layout = _doc.layouts[o.layout];
        std::string name = NrbfDump::ClassName(layout.name);
        // Enumeration values take one line, such as "Color Red (value__ = Int32 1)", instead of a
        // block with a member.
        if (_doc.IsEnumValue(o))
        {
            std::optional<std::string> member;
            // The namer takes an integer, so floating-point values are not looked up. Without a
            // namer or a known name, "?" stands for the member.
            if (_names && o.values[0].primitive != NrbfPrimitiveType::Single &&
                o.values[0].primitive != NrbfPrimitiveType::Double)
                member = _names(layout.name, o.values[0].AsInt64());
            out += name + " " + (member ? *member : std::string("?")) + " (value__ = ";
            Primitive(out, o.values[0]);
            out += ")";
            return true;
        }
        if (o.values.empty())
        {
            out += name + " {}";
            return true;
        }
        out += name + " {\n";
        for (size_t i = 0; i < o.values.size(); ++i)
        {
            Indent(out, depth + 1);
            // A value beyond the layout's member names still prints, with "?" as its name.
            out += (i < layout.memberNames.size() ? layout.memberNames[i] : std::string("?")) + " = ";
            if (!Value(out, o.values[i], depth + 1))
                return false;
            out += '\n';
        }
        Indent(out, depth);
        out += "}";
        return true;
    }

    // Unlike NrbfDocument::ElementTypeName, this leaves out "System." before built-in types and
    // shortens class names through NrbfDump::ClassName.
    std::string ElementName(const NrbfTypeSpec& t) const
    {
        switch (t.kind)
        {
        case NrbfBinaryType::Primitive: return std::string(NrbfPrimitiveName(t.primitive));
        case NrbfBinaryType::String: return "String";
        case NrbfBinaryType::Object: return "Object";
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class: return NrbfDump::ClassName(t.className);
        case NrbfBinaryType::ObjectArray: return "Object[]";
        case NrbfBinaryType::StringArray: return "String[]";
        case NrbfBinaryType::PrimitiveArray: return std::string(NrbfPrimitiveName(t.primitive)) + "[]";
        }
        return "?";
    }

    bool Array(std::string& out, const NrbfObject& o, size_t depth)
    {
        out += ElementName(o.elementType) + "[";
        for (size_t i = 0; i < o.lengths.size(); ++i)
        {
            out += i ? "," : "";
            out += std::to_string(o.lengths[i]);
        }
        out += "]";
        // The lengths are out already, so an empty array still shows its shape, as in "Int32[0]
        // []".
        if (o.values.empty())
        {
            out += " []";
            return true;
        }
        out += " [\n";
        // One counter per dimension, from 0, giving the position printed before each element.
        std::vector<size_t> index(o.lengths.size(), 0);
        for (const NrbfValue& v : o.values)
        {
            Indent(out, depth + 1);
            out += "[";
            for (size_t d = 0; d < index.size(); ++d)
            {
                out += d ? "," : "";
                out += std::to_string(index[d]);
            }
            out += "] = ";
            if (!Value(out, v, depth + 1))
                return false;
            out += '\n';
            // Row-major: the last index runs fastest.
            for (size_t d = index.size(); d-- > 0;)
            {
                // Counts like an odometer: with lengths 2,3 the step after [0,2] brings the last
                // index to 3, resets it to 0 and carries on to [1,0].
                if (++index[d] < static_cast<size_t>(o.lengths[d]))
                    break;
                index[d] = 0;
            }
        }
        Indent(out, depth);
        out += "]";
        return true;
    }

    void Primitive(std::string& out, const NrbfValue& v) const
    {
        out += NrbfPrimitiveName(v.primitive);
        out += ' ';
        switch (v.primitive)
        {
        case NrbfPrimitiveType::Boolean: out += v.AsBool() ? "true" : "false"; return;
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::UInt16:
        case NrbfPrimitiveType::UInt32:
        // Kept apart from the signed types so that a UInt64 above the Int64 range does not print
        // as negative.
        case NrbfPrimitiveType::UInt64: out += std::to_string(v.AsUInt64()); return;
        case NrbfPrimitiveType::Single: out += NrbfDump::Single(static_cast<uint32_t>(v.bits)); return;
        case NrbfPrimitiveType::Double: out += NrbfDump::Double(v.bits); return;
        case NrbfPrimitiveType::Char:
        {
            std::string text;
            AppendEscaped(text, static_cast<uint32_t>(v.bits));
            char buf[16];
            std::snprintf(buf, sizeof buf, " (U+%04X)", static_cast<unsigned>(v.bits));
            // The code point follows the escaped text, so "A" prints as Char "A" (U+0041).
            out += "\"" + text + "\"" + buf;
            return;
        }
        case NrbfPrimitiveType::Decimal:
            // A decimal's value is text among the document's strings, found by `index` rather than
            // in `bits`.
            out += v.index < _doc.strings.size() ? _doc.strings[v.index] : std::string("?");
            return;
        // The remaining types print as signed 64-bit integers.
        default: out += std::to_string(v.AsInt64()); return;
        }
    }

    const NrbfDocument& _doc;
    const NrbfDump::EnumNamer& _names;
    std::vector<uint32_t> _references;
    std::vector<uint32_t> _labels;
    uint32_t _nextLabel = 0;
};

} // namespace

// The partial text of a failed run is dropped; the caller gets either the whole dump or a message.
NrbfResult<std::string> NrbfDump::Write(const NrbfDocument& document, const EnumNamer& enumNames)
{
    Printer printer(document, enumNames);
    std::string out;
    if (!printer.Run(out))
        return NrbfResult<std::string>::Failure("the stream is nested more than " + std::to_string(kMaxDepth) +
                                                " deep to print");
    return NrbfResult<std::string>::Success(std::move(out));
}

// The bits follow the decimal, as in "1.5 (0x3fc00000)", because General prints every NaN alike
// and only the bits tell them apart.
std::string NrbfDump::Single(uint32_t bits)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, " (0x%08x)", static_cast<unsigned>(bits));
    return General(std::bit_cast<float>(bits)) + hex;
}

// As Single, with 16 hex digits: 1.5 gives "1.5 (0x3ff8000000000000)".
std::string NrbfDump::Double(uint64_t bits)
{
    char hex[24];
    std::snprintf(hex, sizeof hex, " (0x%016llx)", static_cast<unsigned long long>(bits));
    return General(std::bit_cast<double>(bits)) + hex;
}

std::string NrbfDump::Quote(std::string_view utf8)
{
    std::string out = "\"";
    for (uint32_t cp : CodePoints(utf8))
        AppendEscaped(out, cp);
    out += '"';
    return out;
}

// Removes the qualifier wherever it occurs, not just at the end, since a generic name carries one
// inside the brackets of each argument: "[[System.Int32" + qualifier + "]]" becomes
// "[[System.Int32]]".
std::string NrbfDump::ClassName(std::string_view streamName)
{
    std::string out;
    out.reserve(streamName.size());
    for (size_t i = 0; i < streamName.size();)
    {
        // Near the end substr returns a shorter piece, which cannot equal the qualifier, so no
        // length check is needed.
        if (streamName.substr(i, kStandardQualifier.size()) == kStandardQualifier)
        {
            i += kStandardQualifier.size();
            continue;
        }
        out += streamName[i++];
    }
    return out;
}

} // namespace engine
