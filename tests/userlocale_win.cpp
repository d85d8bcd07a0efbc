#include "userlocale.h"

#include <QLocale>
#include <QString>

#include <windows.h>

// Writes the locale's decimal separator into the user's regional settings
// (HKCU\Control Panel\International, sDecimal), as Control Panel does.
void setUserLocale(const char *name)
{
    const QString localeName = QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0);
    const QString separator = QLocale(localeName).decimalPoint();
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL,
                   reinterpret_cast<const wchar_t *>(separator.utf16()));
}

bool localesCanBeMissing()
{
    return false;
}
