#include "numbers/decimalseparator.h"

#include <emscripten/emscripten.h>

#include <QString>

namespace numbers {

namespace {

// The decimal separator of the browser's number format for its language, or
// for the language the page's address asks for (?lang=ru), as one UTF-16
// unit; 0 where that format's separator is not one character.
// clang-format off
EM_JS(int, browserDecimalSeparator, (), {
    let language = new URLSearchParams(location.search).get("lang") || navigator.language;
    try {
        const parts = new Intl.NumberFormat(language).formatToParts(1.5);
        const decimal = parts.find(part => part.type === "decimal");
        return decimal && decimal.value.length === 1 ? decimal.value.charCodeAt(0) : 0;
    } catch (error) {
        return 0; // a language tag the browser cannot read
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
