#pragma once

// The extended-precision type of the program's arithmetic: a 64-bit mantissa,
// rounded to nearest. Where long double is that type (x86, the desktop) it is
// long double; elsewhere (WebAssembly's long double has 113 bits) our own,
// which rounds exactly as the x87 does. APPLEFALL_SOFT_EXTENDED forces ours,
// so that the number tables can check it on the desktop too.

#include <cfloat>
#include <cstdint>
#include <string>

#if LDBL_MANT_DIG == 64 && !defined(APPLEFALL_SOFT_EXTENDED)
#define APPLEFALL_NATIVE_EXTENDED 1
#include <cmath>
#else
#include "numbers/soft/softextended.h"
#endif

namespace numbers {

#ifdef APPLEFALL_NATIVE_EXTENDED
using Extended = long double;

inline Extended squareRoot(Extended x)
{
    return std::sqrt(x);
}
inline bool isNaN(Extended x)
{
    return std::isnan(x);
}
inline bool isInfinite(Extended x)
{
    return std::isinf(x);
}
inline bool isFinite(Extended x)
{
    return std::isfinite(x);
}
inline bool isNegative(Extended x)
{
    return std::signbit(x);
}
#else
using Extended = SoftExtended;

inline Extended squareRoot(Extended x)
{
    return sqrt(x);
}
inline bool isNaN(Extended x)
{
    return x.isNaN();
}
inline bool isInfinite(Extended x)
{
    return x.isInfinite();
}
inline bool isFinite(Extended x)
{
    return x.isFinite();
}
inline bool isNegative(Extended x)
{
    return x.isNegative();
}
#endif

// The value of an x87 encoding: the sign and the biased exponent, then the
// 64-bit mantissa with its integer bit.
Extended fromX87Bits(std::uint16_t signAndExponent, std::uint64_t mantissa);

// Reads "[-]digits.digitse[-]digits" as strtold does in the "C" locale:
// correctly rounded, an infinity beyond the range, zero or a subnormal below it.
Extended readDecimal(const std::string &text);

// A double's exact value rounded to 1 + `decimals` significant digits, ties to
// even, written as "%.<decimals>e" writes it in the "C" locale: "9.80e+00".
std::string scientificText(double value, int decimals);

} // namespace numbers
