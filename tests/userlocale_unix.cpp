/*
 * Selects the user's locale through LC_ALL, which overrides LANG and the other LC_ variables.
 */
#include "userlocale.h"

#include <QByteArray>

void setUserLocale(const char *name)
{
    qputenv("LC_ALL", QByteArray(name));
}

bool localesCanBeMissing()
{
    return true;
}
