#include "platform/decimalseparator.h"

#include <QLocale>

namespace platform {

QChar systemDecimalSeparator()
{
    const QString separator = QLocale::system().decimalPoint();
    return separator.size() == 1 ? separator.front() : QLatin1Char('.');
}

} // namespace platform
