/*
 * Reduces a locale's text to one UTF-16 unit, else a point.
 */
#include "numbers/decimalseparator.h"

namespace numbers {

QChar decimalSeparatorFrom(QStringView localeText)
{
    return localeText.size() == 1 ? localeText.front() : QLatin1Char('.');
}

} // namespace numbers
