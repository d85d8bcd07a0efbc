#pragma once

#include <functional>

namespace controls {

// The system's default message beep.
void beep();

// Something that sounds a beep. A window that beeps keeps one, set to beep()
// unless its owner (a test, say) gives it another, so the beep can be heard
// without a global hook.
using Beeper = std::function<void()>;

} // namespace controls
