#include "platform/decimalseparator.h"

#include <QLocale>

namespace platform {

QChar systemDecimalSeparator()
{
    // Qt's system locale reads the user's regional settings afresh.
    return decimalSeparatorFrom(QLocale::system().decimalPoint());
}

} // namespace platform
