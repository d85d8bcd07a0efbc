#include "app/application.h"

#include "app/errorbox.h"
#include "controls/classiclook.h"
#include "controls/fonts.h"
#include "desktop/accessibility.h"
#include "desktop/browserkeyboard.h"
#include "desktop/localechange.h"
#include "desktop/titlebaricon.h"
#include "ui/windowicon.h"

namespace app {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    controls::installFontSubstitutes();
    // The dialog font, before any widget exists: a widget made before its own
    // font is set lays out its text in the application's font, and that face
    // would be loaded for nothing.
    setFont(controls::pixelFont(controls::tahoma, 11));
    controls::useClassicLook();
    if (desktop::windowsNeedTheProgramIcon())
        setWindowIcon(ui::windowIcon());
    // Lets desktops match the window to its menu entry.
    setDesktopFileName(QStringLiteral(APPLEFALL_DESKTOP_ID));
    desktop::installAccessibleFactories();
    desktop::forwardLocaleChanges(*this);
    desktop::adaptKeyboardToBrowser(*this);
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
