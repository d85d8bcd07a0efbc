#include "numbers/scientificdigits.h"

#include <cstdio>

namespace numbers {

std::string scientificDigits(double value, int decimals)
{
    // emscripten's C++ library has no floating-point to_chars. Its printf
    // converts exactly, and the browser's C library has only the "C" locale.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
    return {buffer, static_cast<std::size_t>(length)};
}

} // namespace numbers
