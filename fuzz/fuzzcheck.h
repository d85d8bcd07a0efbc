#pragma once

// What the fuzz targets share: reporting a broken property, and reading
// reference values with the C library in the "C" locale.

#include <QString>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace fuzzcheck {

// Prints the broken property and the text it broke on, then aborts, so that
// libFuzzer keeps the input as a finding.
[[noreturn]] inline void fail(const char *property, const QString &text, const std::string &detail)
{
    std::fprintf(stderr, "\n*** broken: %s\n    text \"%s\", UTF-16:", property,
                 text.toUtf8().constData());
    for (const QChar c : text)
        std::fprintf(stderr, " %04x", c.unicode());
    std::fprintf(stderr, "\n    %s\n", detail.c_str());
    std::abort();
}

inline void require(bool holds, const char *property, const QString &text,
                    const std::string &detail = std::string())
{
    if (!holds)
        fail(property, text, detail);
}

inline std::string describe(long double value)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.21Lg (%La)", value, value);
    return buffer;
}

// strtold over the whole of `text` in the "C" locale; false when it stops early.
inline bool readWhole(const std::string &text, long double &value)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    char *end = nullptr;
    value = strtold_l(text.c_str(), &end, cLocale);
    return !text.empty() && end == text.c_str() + text.size();
}

// Puts the process in a locale with a decimal comma, as a Russian user's
// desktop does, so that anything in the code under test that listens to the
// process locale shows. scripts/fuzz.sh generates the locale and names it
// with LOCPATH; without it the target refuses to run.
inline void useCommaLocale()
{
    const char *name = "ru_RU.UTF-8";
    if (!std::setlocale(LC_ALL, name) || std::localeconv()->decimal_point != std::string(",")) {
        std::fprintf(stderr,
                     "the locale %s with its decimal comma is not installed"
                     " (LOCPATH=%s); scripts/fuzz.sh makes it\n",
                     name, std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "");
        std::exit(1);
    }
}

} // namespace fuzzcheck
