/*
 * Passes the request on to Qt's application-wide alert sound.
 */
#include "platform/beep.h"

#include <QApplication>

namespace platform {

void beep()
{
    QApplication::beep();
}

} // namespace platform
