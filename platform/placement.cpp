/*
 * Works out window positions and the extent of the screens.
 */
#include "platform/placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

QPoint centredPosition(const QRect &area, const QSize &outer, const QPoint &topLeftLimit)
{
    // An outer width of 1000 over an 800 wide area at 0 gives -100, which the limit then raises.
    const int left = area.left() + (area.width() - outer.width()) / 2;
    const int top = area.top() + (area.height() - outer.height()) / 2;
    return {qMax(left, topLeftLimit.x()), qMax(top, topLeftLimit.y())};
}

QRect desktopRect()
{
    // Starts null, which united() ignores, so the origin is not drawn in.
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop = desktop.united(screen->geometry());
    return desktop;
}

} // namespace platform
