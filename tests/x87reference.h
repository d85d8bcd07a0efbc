#pragma once

// The software extended type beside its reference, this machine's x87 long
// double: the same 80 bits, little-endian, the 64-bit mantissa first, then
// the sign with the 15-bit exponent. x86 only.

#include "numbers/soft/softextended.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "the reference is the native x87 extended type");

namespace x87reference {

inline long double toNative(numbers::SoftExtended x)
{
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t mantissa = x.mantissa();
    const auto signAndExponent =
        static_cast<std::uint16_t>((x.isNegative() ? 0x8000 : 0) | x.biasedExponent());
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline numbers::SoftExtended fromNative(long double x)
{
    unsigned char bytes[sizeof x] = {};
    std::memcpy(bytes, &x, sizeof x);
    std::uint64_t mantissa = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    return numbers::SoftExtended::fromBits((signAndExponent >> 15) != 0,
                                           static_cast<std::uint16_t>(signAndExponent & 0x7FFF),
                                           mantissa);
}

// A double's bits, which tell a negative zero and every NaN apart.
inline std::uint64_t bitsOf(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

} // namespace x87reference
