#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace desktop {

// The frame that the window manager will draw around the window, asked of it
// before the window is mapped (_NET_REQUEST_FRAME_EXTENTS), in the window's
// logical pixels. Empty where the window system or the window manager cannot
// tell in advance, or does not answer within a moment.
std::optional<QMargins> askFrameExtents(QWidget *window);

// Whether a window manager runs that frames windows only once they are
// shown: on X11, where frames are the window manager's business; elsewhere Qt
// knows a window's frame when it makes the window.
bool framedOnceShown(QWidget *window);

// The frame that the window manager draws around the shown window now, read
// from the window system (_NET_FRAME_EXTENTS, else the window that holds the
// window), in logical pixels: no margins while nothing frames it. Empty where
// the window system is not X11, whose frames Qt itself knows.
std::optional<QMargins> drawnFrame(const QWidget *window);

} // namespace desktop
