#include "numbers/decimalseparator.h"

#include <emscripten/emscripten.h>

#include <QString>

namespace numbers {

namespace {

// The decimal separator of the browser's number format for the language the
// page's address asks for (?lang=ru), or else for the browser's language, as
// one UTF-16 unit; 0 where that format's separator is not one character. An
// asked-for tag that is no language tag at all counts as none, as an unknown
// language's falls back to the browser's.
// clang-format off
EM_JS(int, browserDecimalSeparator, (), {
    const languages = [new URLSearchParams(location.search).get("lang"), navigator.language];
    for (const language of languages.filter(Boolean)) {
        try {
            const parts = new Intl.NumberFormat(language).formatToParts(1.5);
            const decimal = parts.find(part => part.type === "decimal");
            return decimal && decimal.value.length === 1 ? decimal.value.charCodeAt(0) : 0;
        } catch (error) {
            // a language tag the browser cannot read
        }
    }
    return 0;
});
// clang-format on

} // namespace

QChar systemDecimalSeparator()
{
    // The browser tells no page of a change of its language: read once.
    static const QChar separator = [] {
        const int unit = browserDecimalSeparator();
        return decimalSeparatorFrom(unit == 0 ? QString() : QString(QChar(unit)));
    }();
    return separator;
}

} // namespace numbers
