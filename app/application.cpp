#include "app/application.h"

#include "app/errorbox.h"
#include "platform/accessibility.h"
#include "platform/classiclook.h"
#include "platform/fonts.h"
#include "platform/localechange.h"
#include "ui/appicon.h"

namespace app {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    platform::installFontSubstitutes();
    platform::useClassicLook();
    setWindowIcon(ui::applicationIcon());
    // Lets desktops match the window to its menu entry.
    setDesktopFileName(QStringLiteral(APPLEFALL_DESKTOP_ID));
    platform::installAccessibleFactories();
    platform::forwardLocaleChanges(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return true;
    }
}

} // namespace app
