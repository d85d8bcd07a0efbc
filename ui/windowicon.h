#pragma once

#include <QIcon>

#include <array>

namespace ui {

// The sizes a title bar and a task switcher show.
inline constexpr std::array<int, 5> windowIconSizes{16, 22, 24, 32, 48};

// The window's icon at windowIconSizes: the pictures of
// tools::applicationIconImage, drawn when the program was built
// (tools/makeicons --pixels). The installed theme icons serve the menu.
QIcon windowIcon();

} // namespace ui
