/*
 * Steers Qt's choice of platform plugin through the process environment alone, which child
 * processes inherit.
 */
#include "desktop/windowsystem.h"

#include <QByteArray>
#include <QString>

namespace desktop {

void preferX11InWaylandSessions()
{
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                         || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    // A QT_QPA_PLATFORM that is set but empty counts as no choice and is overwritten.
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
}

} // namespace desktop
