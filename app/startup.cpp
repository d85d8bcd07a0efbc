#include "app/startup.h"

#include "ui/form1.h"

namespace app {

void createWindows()
{
    Form1 = new TForm1; // its FormCreate runs as it is created
    Form1->show();
}

void destroyWindows()
{
    delete Form1;
    Form1 = nullptr;
}

} // namespace app
