#pragma once

#include "numbers/extended.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace numbers {

// Conversions between numbers and texts with a given decimal separator, by the
// rules of the run-time library the demonstrated program was written against.
// No thousands separator is ever written or accepted.

// The general format: 15 significant digits, trailing zeros dropped, plain for
// 0.0001 <= |v| < 1e15, otherwise "1.5E-7" style. Non-finite: NAN, INF, -INF.
QString formatGeneral(double value, QChar separator);

// The fixed format "%<width>.<decimals>f": exactly `decimals` decimals, half away
// from zero, blank-padded on the left; |value| >= 1e18 falls back to the E form
// with the exponent zero-padded to `decimals` digits.
QString formatFixed(double value, int width, int decimals, QChar separator);

// Reads a whole text such as " -12.5e3 " in extended precision; std::nullopt
// for text that is not a number or a value beyond the extended range.
std::optional<Extended> parseFloat(QStringView text, QChar separator);

// parseFloat, with `defaultValue` for text that is not a number.
Extended strToFloatDef(QStringView text, Extended defaultValue, QChar separator);

} // namespace numbers
