/*
 * Describes the primitive type codes of a stream: which raw bytes count as one, what each is
 * called and how many bytes its value takes. The range check takes the raw byte, so it can be
 * asked before a cast; the two look-ups take the enumeration and answer "?" or 0 where they have
 * no case.
 */
#include "engine/serialization/NrbfTypes.h"

namespace engine
{

// Code 4 is the gap between Char (3) and Decimal (5): 3, 5 and 16 pass, while 0, 4 and 17 do not.
bool NrbfIsPrimitiveType(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

std::string_view NrbfPrimitiveName(NrbfPrimitiveType type)
{
    switch (type)
    {
    case NrbfPrimitiveType::Boolean: return "Boolean";
    case NrbfPrimitiveType::Byte: return "Byte";
    case NrbfPrimitiveType::Char: return "Char";
    case NrbfPrimitiveType::Decimal: return "Decimal";
    case NrbfPrimitiveType::Double: return "Double";
    case NrbfPrimitiveType::Int16: return "Int16";
    case NrbfPrimitiveType::Int32: return "Int32";
    case NrbfPrimitiveType::Int64: return "Int64";
    case NrbfPrimitiveType::SByte: return "SByte";
    case NrbfPrimitiveType::Single: return "Single";
    case NrbfPrimitiveType::TimeSpan: return "TimeSpan";
    case NrbfPrimitiveType::DateTime: return "DateTime";
    case NrbfPrimitiveType::UInt16: return "UInt16";
    case NrbfPrimitiveType::UInt32: return "UInt32";
    case NrbfPrimitiveType::UInt64: return "UInt64";
    case NrbfPrimitiveType::None: break;
    }
    return "?";
}

int NrbfPrimitiveSize(NrbfPrimitiveType type)
{
    switch (type)
    {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte: return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16: return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single: return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime: return 8;
    // Zero means "no fixed size", not "no bytes", so a caller multiplying it by a count must
    // handle Char and Decimal first.
    default: return 0;
    }
}

} // namespace engine
