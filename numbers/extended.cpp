/*
 * Converts between the program's arithmetic type and x87 encodings or decimal text, and writes
 * doubles in scientific form. Macros pick either the machine's long double and the standard
 * library or the software type, and callers use the same functions either way.
 */
#include "numbers/extended.h"

#include "numbers/clocalestrtold.h"
#include "numbers/soft/softextended.h"

#include <charconv>
#include <cstring>

namespace numbers {

Extended fromX87Bits(std::uint16_t signAndExponent, std::uint64_t mantissa)
{
#ifdef APPLEFALL_NATIVE_EXTENDED
    // Little-endian x86: the mantissa, then the sign and exponent.
    unsigned char bytes[sizeof(long double)] = {};
    // The encoding fills ten bytes; any padding after them in a long double stays zero from the
    // initialiser.
    std::memcpy(bytes, &mantissa, sizeof mantissa);
    std::memcpy(bytes + sizeof mantissa, &signAndExponent, sizeof signAndExponent);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
#else
    // Bit 15 is the sign and the rest the biased exponent: 0xC000 splits into negative and 0x4000.
    return SoftExtended::fromBits((signAndExponent & 0x8000) != 0,
                                  static_cast<std::uint16_t>(signAndExponent & 0x7FFF), mantissa);
#endif
}

Extended readDecimal(const std::string &text)
{
#ifdef APPLEFALL_NATIVE_EXTENDED
    return cLocaleStrtold(text);
#else
    // Text the parser refuses comes back as a NaN, not as an error.
    return SoftExtended::fromDecimalText(text).value_or(SoftExtended::defaultNaN());
#endif
}

std::string scientificText(double value, int decimals)
{
    // Some C++ libraries (emscripten's) have no floating-point to_chars yet.
#if defined(__cpp_lib_to_chars) && !defined(APPLEFALL_SOFT_EXTENDED)
    char buffer[400];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                       std::chars_format::scientific, decimals);
    return {buffer, written.ptr};
#else
    return SoftExtended(value).scientificText(decimals);
#endif
}

} // namespace numbers
