#pragma once

class QElapsedTimer;

namespace app {

// Creates the program's windows in their order (the main window, whose
// creation runs FormCreate, then the hidden X/Y dialog) and shows the main
// window. They live until destroyWindows().
void createWindows();
void destroyWindows();

// A hook for scripts/bench-startup.sh, idle unless the environment variable
// APPLEFALL_BENCH_EXIT_AFTER_PAINT is 1: then, once the main window's first
// paint has reached the screen, prints the milliseconds since `sinceMain` was
// started and the monotonic clock, and quits. Called before createWindows().
void exitAfterFirstPaintIfAsked(const QElapsedTimer &sinceMain);

} // namespace app
