// The main window's title bar on Windows' own platform: a fixed dialog frame
// with no icon. Windows draws the icon of a window, else that of its class,
// unless the window has a modal dialog frame and neither has an icon; the
// taskbar button then shows the .exe's icon (tst_exeresources_win).
#include "testmain.h"

#include "ui/form1.h"
#include "ui/windowicon.h"

#include <QApplication>

#include <windows.h>

class TestTitleBar : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowShowsNoIcon();
};

namespace {

// Empty when the title bar can show no icon, else what it would show.
QString titleBarIcons(HWND window)
{
    QStringList icons;
    if ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) == 0)
        icons << QStringLiteral("no modal dialog frame");
    if (SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0)
        icons << QStringLiteral("the window's small icon");
    if (SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0)
        icons << QStringLiteral("the window's big icon");
    if (GetClassLongPtrW(window, GCLP_HICONSM) != 0)
        icons << QStringLiteral("its class's small icon");
    if (GetClassLongPtrW(window, GCLP_HICON) != 0)
        icons << QStringLiteral("its class's icon");
    return icons.join(QStringLiteral(", "));
}

} // namespace

void TestTitleBar::mainWindowShowsNoIcon()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto window = reinterpret_cast<HWND>(form.winId());
    QCOMPARE(titleBarIcons(window), QString());
    QVERIFY(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU); // the close box stays

    // Qt gives its windows the application's icon whenever it changes.
    QApplication::setWindowIcon(ui::windowIcon());
    QCOMPARE(titleBarIcons(window), QString());
}

APPLEFALL_TEST_MAIN(TestTitleBar)
#include "tst_titlebar_win.moc"
