#include "numbers/decimalseparator.h"

#include <QString>

#include <bit>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <iconv.h>
#include <langinfo.h>
#include <limits>
#include <string>

namespace numbers {

namespace {

// Takes the numeric locale the environment selects (LC_ALL, then LC_NUMERIC,
// then LANG), so that a locale-change event sees a changed environment. Only
// LC_NUMERIC is taken: the other categories stay as Qt set them at start-up
// (it moves LC_CTYPE to UTF-8), and a category that names a locale not
// installed does not cost the user the numbers' own. A numeric locale that is
// not installed leaves "C", with its point.
void takeEnvironmentNumericLocale()
{
    if (!std::setlocale(LC_NUMERIC, ""))
        std::setlocale(LC_NUMERIC, "C");
}

// `text` from the character set `codeset`; empty where it cannot be read.
QString decoded(const std::string &text, const char *codeset)
{
    const iconv_t converter = iconv_open("UTF-8", codeset);
    // iconv_open fails with the all-ones value, (iconv_t)-1.
    if (std::bit_cast<std::uintptr_t>(converter) == std::numeric_limits<std::uintptr_t>::max())
        return QString();
    std::string utf8(4 * text.size() + 4, '\0');
    std::string input = text;
    char *in = input.data();
    std::size_t inLeft = input.size();
    char *out = utf8.data();
    std::size_t outLeft = utf8.size();
    const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1))
        return QString();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size() - outLeft));
}

// The decimal point of the process's LC_NUMERIC locale, decoded from the
// character set of that locale's own data, which need not be LC_CTYPE's (Qt
// moves LC_CTYPE to UTF-8 at start-up).
QString numericDecimalPoint()
{
    const std::string point = nl_langinfo(RADIXCHAR);
#ifdef __GLIBC__
    const char *codeset = nl_langinfo(_NL_NUMERIC_CODESET);
#else
    const char *codeset = nl_langinfo(CODESET);
#endif
    return decoded(point, codeset);
}

} // namespace

QChar systemDecimalSeparator()
{
    takeEnvironmentNumericLocale();
    return decimalSeparatorFrom(numericDecimalPoint());
}

} // namespace numbers
