#include "app/application.h"

#include "app/errorbox.h"
#include "platform/accessibility.h"
#include "platform/classiclook.h"
#include "platform/fonts.h"
#include "platform/localechange.h"
#include "ui/windowicon.h"

namespace app {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    platform::installFontSubstitutes();
    // The dialog font, before any widget exists: a widget made before its own
    // font is set lays out its text in the application's font, and that face
    // would be loaded for nothing.
    setFont(platform::pixelFont(platform::tahoma, 11));
    platform::useClassicLook();
    setWindowIcon(ui::windowIcon());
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
