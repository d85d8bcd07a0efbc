#include "desktop/localechange.h"

namespace desktop {

// The user's locale is the environment, fixed for the process: there is no
// announcement to pass on.
void forwardLocaleChanges(QApplication &) {}

} // namespace desktop
