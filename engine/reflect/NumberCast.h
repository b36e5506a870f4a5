#pragma once
// The number types of the reflection (the kinds Bool to Double) as C++ types, and whole numbers
// from floating-point ones that a file or scene may carry, whatever they hold.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/reflect/TypeInfo.h"

namespace engine
{

// `d` without its fraction. A value no 64-bit integer holds (NaN, infinities, beyond the range)
// gives the smallest one, as x86's conversion does, instead of leaving the result undefined.
inline int64_t TruncatedInt64(double d)
{
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (!(d >= -kLimit && d < kLimit))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// Calls `use(std::type_identity<T>{})` with the C++ type of the number kind `k` and gives what it
// gives; `otherwise` for a kind that is not a number.
template <class Result, class Use>
Result WithNumberType(TypeKind k, Use&& use, Result otherwise)
{
    switch (k)
    {
    case TypeKind::Bool: return use(std::type_identity<bool>{});
    case TypeKind::Char: return use(std::type_identity<char>{});
    case TypeKind::Int8: return use(std::type_identity<int8_t>{});
    case TypeKind::UInt8: return use(std::type_identity<uint8_t>{});
    case TypeKind::Int16: return use(std::type_identity<int16_t>{});
    case TypeKind::UInt16: return use(std::type_identity<uint16_t>{});
    case TypeKind::Int32: return use(std::type_identity<int32_t>{});
    case TypeKind::UInt32: return use(std::type_identity<uint32_t>{});
    case TypeKind::Int64: return use(std::type_identity<int64_t>{});
    case TypeKind::UInt64: return use(std::type_identity<uint64_t>{});
    case TypeKind::Float: return use(std::type_identity<float>{});
    case TypeKind::Double: return use(std::type_identity<double>{});
    default: return otherwise;
    }
}

} // namespace engine
