#pragma once

#include <QImage>

#include <array>

namespace tools {

// The sizes, in pixels, at which the icon is drawn for the desktop; the
// window's own (ui::windowIconSizes) are among them.
inline constexpr std::array<int, 8> applicationIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon, size x size pixels on a transparent background: a red
// apple with a leaf falling from a brown branch. Drawn from a 256-unit
// design, with thicker outlines and fewer details at the small sizes.
QImage applicationIconImage(int size);

} // namespace tools
