#pragma once

namespace desktop {

// Gives our own widgets their accessible roles: a panel that shows a
// caption reads as static text, a plain top-level widget as a window, an
// announcer as a status bar holding a notification.
void installAccessibleFactories();

} // namespace desktop
