#include "desktop/browserkeyboard.h"

namespace desktop {

// The window system keeps a blocked window from taking the keyboard, and
// Ctrl+Tab reaches the window.
void adaptKeyboardToBrowser(QApplication &) {}

} // namespace desktop
