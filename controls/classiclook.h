#pragma once

namespace controls {

// Gives the whole program the old platform's look whatever the desktop's
// theme: the Fusion style, which draws every control from the palette, and
// the classic light palette. Desktop styles such as Adwaita-Dark paint
// buttons and tabs in colours of their own, under which the window's dark
// captions would vanish.
void useClassicLook();

} // namespace controls
