/*
 * Switches the calling thread to a "C" locale, created once and kept, around strtold, then
 * restores the previous one.
 */
#include "numbers/clocalestrtold.h"

#include <cstdlib>
#include <locale.h>

namespace numbers {

long double cLocaleStrtold(const std::string &text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = uselocale(cLocale);
    const long double value = std::strtold(text.c_str(), nullptr);
    uselocale(previous);
    return value;
}

} // namespace numbers
