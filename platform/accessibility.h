#pragma once

namespace platform {

// Gives our own widgets their accessible roles: a panel that shows a
// caption reads as static text.
void installAccessibleFactories();

} // namespace platform
