#pragma once
// The canonical text dump of a decoded stream, for the people who maintain saves and for comparing
// this codec with other readers: every object with all its stream members in stream order, floats
// with their bit patterns, shared objects labelled (&N where first printed, *N afterwards).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/NrbfDocument.h"
#include "engine/serialization/NrbfResult.h"

namespace engine
{

class NrbfDump
{
public:
    // The member name of an enumeration value, or nothing when the value (or the enumeration) is
    // unknown, which prints as "?".
    using EnumNamer = std::function<std::optional<std::string>(std::string_view enumClass, int64_t value)>;

    // Fails only for input nested too deeply to print.
    static NrbfResult<std::string> Write(const NrbfDocument& document, const EnumNamer& enumNames = {});

    // The pieces of the format, shared with other printers of the same values.
    static std::string Single(uint32_t bits);
    static std::string Double(uint64_t bits);
    // Double-quoted, with \" \\ \n \r \t and \uXXXX (UTF-16 code units) for everything outside 0x20..0x7e.
    static std::string Quote(std::string_view utf8);
    // A stream class name without the standard library's qualifier.
    static std::string ClassName(std::string_view streamName);
};

} // namespace engine
