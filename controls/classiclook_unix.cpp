/*
 * Gives the classic look's style by its Qt name, Fusion.
 */
#include "controls/classiclook.h"

namespace controls {

QString classicLookStyle()
{
    return QStringLiteral("Fusion");
}

} // namespace controls
