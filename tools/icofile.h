#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace tools {

// A Windows icon file holding the pictures as PNG-compressed entries (which
// Windows reads from Vista on). Each picture must be square, 1 to 256 pixels.
QByteArray icoFile(const std::vector<QImage> &pictures);

} // namespace tools
