#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace numbers {

// Reads a signed 32-bit whole number: optional leading spaces (the space
// character only), an optional "+" or "-", then either decimal digits within
// the signed 32-bit range, or up to 8 significant hexadecimal digits after
// "$", "x", "X", "0x" or "0X", taken as the number's bits and negated after a
// "-". Nothing may follow. Anything else gives no value.
std::optional<qint32> parseWholeNumber(QStringView text);

// The number read as above, or defaultValue when the text is not one.
qint32 strToIntDef(QStringView text, qint32 defaultValue);

} // namespace numbers
