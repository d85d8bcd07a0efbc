#include "numbers/clocalestrtold.h"

#include <cstdlib>

namespace numbers {

long double cLocaleStrtold(const std::string &text)
{
    // On Windows neither Qt nor the program calls setlocale, so the C
    // runtime stays in the "C" locale.
    return std::strtold(text.c_str(), nullptr);
}

} // namespace numbers
