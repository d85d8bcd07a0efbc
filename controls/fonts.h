#pragma once

#include <QFont>

namespace controls {

// The window was designed in "Tahoma" and "Courier New". Where those are not
// installed, fonts with close metrics stand in for them.
void installFontSubstitutes();

// A font of the given family at a size in pixels (the window's sizes are
// pixels at 96 dpi, so font heights are given the same way).
QFont pixelFont(const QString &family, int pixelSize, bool bold = false);

inline const QString tahoma = QStringLiteral("Tahoma");
inline const QString courierNew = QStringLiteral("Courier New");

} // namespace controls
