#pragma once

#include <QFont>

namespace controls {

// Text drawn as the system draws its own in the same font and size: where
// Windows shows it with sharp edges, so does the program. Qt would still
// antialias it, and a dialog's small letters would stand unevenly beside
// the system's.
QFont::StyleStrategy systemTextSmoothing(const QFont &font);

} // namespace controls
