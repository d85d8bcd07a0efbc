#pragma once

class QApplication;

namespace desktop {

// Fits the keyboard to a browser, where the program's windows share one
// canvas and the browser keeps some keys for itself: the keys stay in a
// modal box, as a desktop's window manager keeps them there, and the page
// control gets a page key that browsers leave to the page. Does nothing on
// the desktop.
void adaptKeyboardToBrowser(QApplication &application);

} // namespace desktop
