#include "numbers/decimalseparator.h"

#include <emscripten/emscripten.h>

#include <QString>

namespace numbers {

namespace {

// The decimal separator of the browser's number format for the language the
// page's address asks for (?lang=ru), or else for the browser's language, as
// one UTF-16 unit; 0 where that format's separator is not one character. An
// asked-for language the browser has no format for, or a tag that is no
// language tag at all, counts as none (Intl itself would fall back to the
// browser's own language, which Firefox takes from its build, not from the
// user's languages).
// clang-format off
EM_JS(int, browserDecimalSeparator, (), {
    const asked = new URLSearchParams(location.search).get("lang");
    const known = language => {
        try {
            return Intl.NumberFormat.supportedLocalesOf(language).length > 0;
        } catch (error) {
            return false; // a tag the browser cannot read
        }
    };
    const language = asked && known(asked) ? asked : navigator.language;
    try {
        const parts = new Intl.NumberFormat(language).formatToParts(1.5);
        const decimal = parts.find(part => part.type === "decimal");
        return decimal && decimal.value.length === 1 ? decimal.value.charCodeAt(0) : 0;
    } catch (error) {
        return 0;
    }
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
