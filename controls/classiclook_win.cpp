#include "controls/classiclook.h"

namespace controls {

// The themed style of Windows' own controls (visual styles), drawn by the
// system's theme; with visual styles off it draws the classic controls.
QString classicLookStyle()
{
    return QStringLiteral("windowsvista");
}

} // namespace controls
