#pragma once

class QApplication;

namespace desktop {

// In a browser the program's windows share one canvas and the browser keeps
// some keys for itself: keeps the keyboard in a modal box, as a desktop's
// window manager does, and gives the page control a page key the browsers
// leave to the page. Nothing to do on the desktop.
void adaptKeyboardToBrowser(QApplication &application);

} // namespace desktop
