#include "app/application.h"
#include "app/startup.h"

#include <QElapsedTimer>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain; // first thing, for the start-up benchmark
    sinceMain.start();
    app::Application application(argc, argv);
    app::exitAfterFirstPaintIfAsked(sinceMain);
    app::createWindows();
    const int exitCode = application.exec();
    app::destroyWindows();
    return exitCode;
}
