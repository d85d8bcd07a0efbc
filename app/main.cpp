/*
 * Runs the event loop between creating and destroying the windows, all within the application
 * object's lifetime.
 */
#include "app/application.h"
#include "app/startup.h"

int main(int argc, char *argv[])
{
    app::Application application(argc, argv);
    app::createWindows();
    const int exitCode = application.exec();
    app::destroyWindows();
    return exitCode;
}
