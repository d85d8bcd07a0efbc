#include "numbers/scientificdigits.h"

#include <charconv>

namespace numbers {

std::string scientificDigits(double value, int decimals)
{
    // Unlike printf, to_chars never puts the process locale's decimal point
    // among the digits.
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                       std::chars_format::scientific, decimals);
    return {buffer, written.ptr};
}

} // namespace numbers
