#include "numbers/extended.h"

#include "numbers/soft/softextended.h"
#include "numbers/clocalestrtold.h"

#include <charconv>

namespace numbers {

Extended readDecimal(const std::string &text)
{
#ifdef APPLEFALL_NATIVE_EXTENDED
    return cLocaleStrtold(text);
#else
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
