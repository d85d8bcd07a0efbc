#pragma once

class QWidget;

namespace desktop {

// Keeps the program's icon out of the title bar of a top-level window with
// a fixed dialog frame. On Windows the taskbar button shows the icon of the
// .exe instead; on Linux the window manager draws the title bar as it likes.
void showNoTitleBarIcon(QWidget &window);

// A box's frame on Windows, as the main window has: a fixed modal dialog
// frame with a close box and no icon. Call before it is shown.
void showDialogFrame(QWidget &box);

// Whether windows need the program's icon given to them. Windows shows the
// .exe's own icon on the taskbar and in dialogs' title bars; a Linux desktop
// takes it from each window.
bool windowsNeedTheProgramIcon();

} // namespace desktop
