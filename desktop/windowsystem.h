#pragma once

namespace desktop {

// Picks X11 in a Wayland session that offers it too (Xwayland sets DISPLAY),
// unless the user chose a platform (QT_QPA_PLATFORM): under Wayland a program
// may neither place its windows nor leave their title bars to the desktop, so
// the dialogs would not stand centred and Qt would draw title bars of its own.
// Call before the application object is made.
void preferX11InWaylandSessions();

} // namespace desktop
