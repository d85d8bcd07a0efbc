#include "controls/fonts.h"

namespace controls {

// Tahoma and Courier New come with every Windows: nothing stands in for them.
void installFontSubstitutes() {}

} // namespace controls
