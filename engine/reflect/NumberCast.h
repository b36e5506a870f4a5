#pragma once
// Whole numbers from floating-point ones that a file or scene may carry, whatever they hold.

#include <cmath>
#include <cstdint>
#include <limits>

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

} // namespace engine
