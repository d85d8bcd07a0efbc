#pragma once

namespace app {

// The whole program, as main() runs it: the application object, the windows
// and the message loop until the main window closes; returns the exit code.
// The program takes no command line: Qt is given the program's name alone, so
// that its own options (-reverse, -style, -stylesheet, -platform, ...) do
// nothing; the environment variables Qt reads still work.
int run(int argc, char *argv[]);

} // namespace app
