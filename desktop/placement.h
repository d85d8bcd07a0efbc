#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace desktop {

// Where a window of the given outer size stands when centred over an area,
// but never left of or above the given top-left limit.
QPoint centredPosition(const QRect &area, const QSize &outer, const QPoint &topLeftLimit);
// The same without a limit.
QPoint centredPosition(const QRect &area, const QSize &outer);

// The rectangle spanning all screens.
QRect desktopRect();

// The window's outer rectangle, with the frame as the window manager draws it.
QRect frameGeometryOf(const QWidget *window);

// Where a window's frame goes, given the frame's outer size.
using FramePosition = std::function<QPoint(const QSize &outer)>;

// Places a window that is being shown (call from its showEvent) by its frame
// as the window manager draws it: at once, with the frame the window manager
// announces or else that of the last window of its kind, and where nothing
// was announced, once more when the frame it really draws turns out to
// differ.
void placeByFrame(QWidget *window, const FramePosition &position);

// Places a box that is being shown (call from its showEvent, once its size is
// final) by placeByFrame: its frame centred on the owner's frame, but never
// left of or above the desktop's top-left corner; centred on the screen where
// there is no owner to centre on.
void placeOverWindow(QWidget *box, const QWidget *owner);

} // namespace desktop
