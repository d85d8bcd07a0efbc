#include "numbers/decimalseparator.h"

#include <QLocale>

namespace numbers {

QChar systemDecimalSeparator()
{
    // Qt's system locale reads the user's regional settings afresh.
    return decimalSeparatorFrom(QLocale::system().decimalPoint());
}

} // namespace numbers
