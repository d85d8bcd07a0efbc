#include "platform/decimalseparator.h"

#include <QLocale>

namespace platform {

namespace {

QLocale userLocale()
{
    // The user's locale is the process environment, which Qt reads only once;
    // reading it here as well lets a locale-change event pick up a new
    // setting, as the other systems' own notifications do.
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0));
    }
    return QLocale::system();
}

} // namespace

QChar systemDecimalSeparator()
{
    const QString separator = userLocale().decimalPoint();
    return separator.size() == 1 ? separator.front() : QLatin1Char('.');
}

} // namespace platform
