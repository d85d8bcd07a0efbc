#include "platform/decimalseparator.h"

#include <QLocale>

namespace platform {

QChar systemDecimalSeparator()
{
    // Qt's system locale reads the user's regional settings, and reads them
    // again when Windows announces a change of them.
    const QString separator = QLocale::system().decimalPoint();
    return separator.size() == 1 ? separator.front() : QLatin1Char('.');
}

} // namespace platform
