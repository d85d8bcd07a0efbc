/*
 * Passes the request on to Qt, which makes the platform's beep.
 */
#include "controls/beep.h"

#include <QApplication>

namespace controls {

void beep()
{
    QApplication::beep();
}

} // namespace controls
