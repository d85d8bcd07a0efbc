#pragma once

#include <QChar>

namespace platform {

// The decimal separator of the user's locale; a point when the locale's is
// not a single character.
QChar systemDecimalSeparator();

} // namespace platform
