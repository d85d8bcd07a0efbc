#pragma once

#include <QString>

namespace controls {

// Gives the whole program the old platform's look whatever the desktop's
// theme: the classic light palette, and a style that keeps to it. Desktop
// styles such as Adwaita-Dark paint buttons and tabs in colours of their own,
// under which the window's dark captions would vanish.
void useClassicLook();

// The style of useClassicLook: Fusion on Linux, which draws every control
// from the palette; on Windows the system's own themed style.
QString classicLookStyle();

} // namespace controls
