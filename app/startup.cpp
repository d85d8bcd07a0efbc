#include "app/startup.h"

#include "ui/form1.h"
#include "ui/inputxy.h"

namespace app {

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

} // namespace app
