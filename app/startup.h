#pragma once

namespace app {

// Creates the program's windows in their order (the main window, whose
// creation runs FormCreate, then the hidden X/Y dialog) and shows the main
// window. They live until destroyWindows().
void createWindows();
void destroyWindows();

} // namespace app
