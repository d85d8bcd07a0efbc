// The title bars of the main window, the error box and the height dialog on
// Windows' own platform: a fixed modal dialog frame with no icon. Windows
// draws the icon of a window, else that of its class, unless the window has
// a modal dialog frame and neither has an icon; the taskbar button then
// shows the .exe's icon (tst_exeresources_win).
#include "testmain.h"

#include "app/errorbox.h"
#include "controls/inputquery.h"
#include "ui/form1.h"
#include "ui/windowicon.h"

#include <QApplication>
#include <QTimer>

#include <windows.h>

#include <stdexcept>

class TestTitleBar : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowShowsNoIcon();
    void boxesHaveADialogFrame_data();
    void boxesHaveADialogFrame();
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

// Empty for a fixed modal dialog frame with a close box and no icon, else
// what differs.
QString frameFaults(HWND window)
{
    QStringList faults;
    if (const QString icons = titleBarIcons(window); !icons.isEmpty())
        faults << icons;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (style & WS_THICKFRAME)
        faults << QStringLiteral("a resizable frame");
    if (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))
        faults << QStringLiteral("a maximise or minimise box");
    if ((style & WS_SYSMENU) == 0)
        faults << QStringLiteral("no close box");
    return faults.join(QStringLiteral(", "));
}

enum class Box { Error, Height };

// Opens the box and waits in it, as the program does, until it is closed.
void open(Box box)
{
    if (box == Box::Error) {
        try {
            throw std::overflow_error("Overflow");
        } catch (...) {
            app::reportCurrentException();
        }
    } else {
        QString value;
        controls::inputQuery(QStringLiteral("Ввод числа"), QStringLiteral("Введите высоту ветки"),
                             value);
    }
}

} // namespace

Q_DECLARE_METATYPE(Box)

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

void TestTitleBar::boxesHaveADialogFrame_data()
{
    QTest::addColumn<Box>("box");
    QTest::newRow("error box") << Box::Error;
    QTest::newRow("height dialog") << Box::Height;
}

void TestTitleBar::boxesHaveADialogFrame()
{
    QFETCH(Box, box);
    TForm1 form; // the window that asks
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();

    // Read from the box once it is up, then closed.
    QString faults = QStringLiteral("no box came");
    QTimer watch;
    watch.callOnTimeout([&] {
        QWidget *shown = QApplication::activeModalWidget();
        if (!shown || !shown->isVisible() || !shown->windowHandle()
            || !shown->windowHandle()->isExposed())
            return;
        watch.stop();
        const auto window = reinterpret_cast<HWND>(shown->winId());
        faults = frameFaults(window);
        // Qt gives its windows the application's icon whenever it changes.
        QApplication::setWindowIcon(ui::windowIcon());
        QCoreApplication::processEvents();
        if (const QString after = frameFaults(window); after != faults)
            faults += QStringLiteral("; with the application's icon: ") + after;
        shown->close();
    });
    watch.start(50);
    open(box);
    QCOMPARE(faults, QString());
}

APPLEFALL_TEST_MAIN(TestTitleBar)
#include "tst_titlebar_win.moc"
