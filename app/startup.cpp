#include "app/startup.h"

#include "app/application.h"
#include "desktop/windowsystem.h"
#include "ui/form1.h"
#include "ui/inputxy.h"

#include <algorithm>

namespace app {

namespace {

// The program's windows in their order (the main window, whose creation
// runs FormCreate, then the hidden X/Y dialog); the main window is shown.
void createWindows()
{
    Form1 = new TForm1;             // its FormCreate runs as it is created
    FormInputXY = new TFormInputXY; // hidden; no command opens it
    Form1->show();
}

void destroyWindows()
{
    delete FormInputXY;
    FormInputXY = nullptr;
    delete Form1;
    Form1 = nullptr;
}

} // namespace

int run(int argc, char *argv[])
{
    // argv[0] only; Qt keeps a reference to this count for the application's life.
    int programNameOnly = std::min(argc, 1);
    desktop::preferX11InWaylandSessions();
    Application application(programNameOnly, argv);
    createWindows();
    const int exitCode = QApplication::exec();
    destroyWindows();
    return exitCode;
}

} // namespace app
