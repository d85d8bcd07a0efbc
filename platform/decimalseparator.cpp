/*
 * Takes the locale's text only when it is exactly one character; empty or longer text gives a
 * point.
 */
#include "platform/decimalseparator.h"

namespace platform {

QChar decimalSeparatorFrom(QStringView localeText)
{
    return localeText.size() == 1 ? localeText.front() : QLatin1Char('.');
}

} // namespace platform
