#include "platform/localechange.h"

namespace platform {

// The user's locale is the environment, fixed for the process: there is no
// announcement to pass on.
void forwardLocaleChanges(QApplication &) {}

} // namespace platform
