#include "desktop/titlebaricon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

namespace desktop {

namespace {

// On Windows' own platform Qt's window id is the window's handle as a number.
HWND handleOf(WId id)
{
    return reinterpret_cast<HWND>(id); // NOLINT(performance-no-int-to-ptr)
}

// Windows draws an icon in a title bar when the window or its class has
// one, and only a window with a modal dialog frame goes without. A window
// with no icon of its own gets the .exe's icon on its taskbar button.
void dropIcons(HWND window)
{
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if ((exStyle & WS_EX_DLGMODALFRAME) == 0) {
        SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle | WS_EX_DLGMODALFRAME);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // Only what is there: every change of an icon has the window system
    // make the window's icon again (under Wine, from its default icon).
    for (const WPARAM size : {ICON_SMALL, ICON_BIG}) {
        if (SendMessageW(window, WM_GETICON, size, 0) != 0)
            SendMessageW(window, WM_SETICON, size, 0);
    }
    // Qt gives its window classes the .exe's icon if one is named IDI_ICON1
    // (the program's is not).
    for (const int icon : {GCLP_HICONSM, GCLP_HICON}) {
        if (GetClassLongPtrW(window, icon) != 0)
            SetClassLongPtrW(window, icon, 0);
    }
}

// Qt gives a window its icon again when it makes the native window and
// whenever the window's or the application's icon changes.
class IconDropper : public QObject
{
public:
    explicit IconDropper(QWidget &window)
        : QObject(&window)
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::WindowIconChange:
        case QEvent::ApplicationWindowIconChange:
        case QEvent::Show:
            if (const WId id = static_cast<QWidget *>(watched)->internalWinId())
                dropIcons(handleOf(id));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void showNoTitleBarIcon(QWidget &window)
{
    // On any other platform (offscreen, say) a window's id is that
    // platform's own number, and as a handle it may name another
    // program's window.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    window.installEventFilter(new IconDropper(window));
    if (const WId id = window.internalWinId())
        dropIcons(handleOf(id));
}

// A message box drops the fixed-size hint that it was made with.
void showDialogFrame(QWidget &box)
{
    box.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    showNoTitleBarIcon(box);
}

// Qt would make icon handles of it for every window, and the main window
// has to drop them again.
bool windowsNeedTheProgramIcon()
{
    return false;
}

} // namespace desktop
