#include "app/startup.h"

namespace app {

void createWindows() {}
void destroyWindows() {}

} // namespace app
