#include "platform/decimalseparator.h"

#include <QString>

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace platform {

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

// The decimal point of the process's LC_NUMERIC locale, decoded from that
// locale's own character set, which need not be LC_CTYPE's.
QString numericDecimalPoint()
{
    const char *numericName = std::setlocale(LC_NUMERIC, nullptr);
    const locale_t numeric = newlocale(LC_ALL_MASK, numericName ? numericName : "C", locale_t{});
    if (numeric == locale_t{})
        return QString();
    const std::string point = nl_langinfo_l(RADIXCHAR, numeric);

    // mbstowcs decodes in the thread's locale; wchar_t holds UCS-4 here.
    const locale_t previous = uselocale(numeric);
    std::wstring wide(point.size(), L'\0');
    const std::size_t length = std::mbstowcs(wide.data(), point.c_str(), wide.size());
    uselocale(previous);
    freelocale(numeric);
    if (length == static_cast<std::size_t>(-1))
        return QString();
    wide.resize(length);
    return QString::fromStdWString(wide);
}

} // namespace

QChar systemDecimalSeparator()
{
    takeEnvironmentNumericLocale();
    return decimalSeparatorFrom(numericDecimalPoint());
}

} // namespace platform
