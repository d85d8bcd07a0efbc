#include "controls/textsmoothing.h"

namespace controls {

// Fontconfig's settings, which Qt follows by itself.
QFont::StyleStrategy systemTextSmoothing(const QFont &)
{
    return QFont::PreferDefault;
}

} // namespace controls
