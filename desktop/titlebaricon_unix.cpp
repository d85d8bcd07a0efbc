#include "desktop/titlebaricon.h"

namespace desktop {

// The window manager draws the frame, and an X11 window names no icon for
// its title bar apart from the one its task list shows.
void showNoTitleBarIcon(QWidget &) {}

void showDialogFrame(QWidget &) {}

bool windowsNeedTheProgramIcon()
{
    return true;
}

} // namespace desktop
