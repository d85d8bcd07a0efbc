#include "platform/fonts.h"

namespace platform {

// Tahoma and Courier New come with every Windows: nothing stands in for them.
void installFontSubstitutes() {}

} // namespace platform
