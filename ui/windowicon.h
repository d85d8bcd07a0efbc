#pragma once

#include <QIcon>

namespace ui {

// The window's icon at the sizes a title bar and a task switcher show,
// 16 to 48 pixels: the pictures of ui::applicationIconImage, drawn when the
// program was built (tools/makeicons --pixels). The installed theme icons
// serve the menu.
QIcon windowIcon();

} // namespace ui
