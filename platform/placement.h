#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// Where a window of the given outer size stands when centred over an area,
// but never left of or above the given top-left limit.
QPoint centredPosition(const QRect &area, const QSize &outer, const QPoint &topLeftLimit);

// The rectangle spanning all screens.
QRect desktopRect();

} // namespace platform
