#pragma once

#include <QIcon>
#include <QImage>

#include <array>

namespace ui {

// The sizes, in pixels, at which the icon is drawn for the desktop.
inline constexpr std::array<int, 8> applicationIconSizes{16, 22, 24, 32, 48, 64, 128, 256};
// Those of them the window itself carries (ui/windowicon.h), built into the program.
inline constexpr std::array<int, 5> windowIconSizes{16, 22, 24, 32, 48};

// The program's icon, size x size pixels on a transparent background: a red
// apple with a leaf falling from a brown branch. Drawn from a 256-unit
// design, with thicker outlines and fewer details at the small sizes.
QImage applicationIconImage(int size);

// The icon with a picture for each of applicationIconSizes.
// Needs a QGuiApplication.
QIcon applicationIcon();

} // namespace ui
