// The program's own start-up, as app/main.cpp does it, with a watch that
// quits after the main window's first paint and prints the times, for
// scripts/bench-startup.sh. The program itself reads no environment.

#include "app/application.h"
#include "app/startup.h"
#include "bench/firstpaintwatch.h"
#include "ui/form1.h"

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain; // first thing
    sinceMain.start();
    app::Application application(argc, argv);
    application.installEventFilter(new FirstPaintWatch(sinceMain, [] { return Form1; }));
    app::createWindows();
    const int exitCode = application.exec();
    app::destroyWindows();
    return exitCode;
}
