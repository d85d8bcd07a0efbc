// The program on Windows' own platform (under Wine on a virtual X display):
// a run started with the system's mouse, as a screen grab shows it, and a
// change of the regional settings as Windows announces it.
#include "form1probe.h"
#include "testmain.h"
#include "windowtest.h"

#include "controls/bitbtn.h"
#include "controls/memo.h"
#include "controls/panel.h"

#include <QApplication>
#include <QScreen>

#include <windows.h>

class TestWindowsDesktop : public WindowTest
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }
    void startWithTheMouse();
    void wholeRunWithTheMouse();
    void regionalSettingsChange();
};

namespace {

// Presses and releases the left button at a point of the screen, through
// the system's input queue.
void clickOnScreen(QPoint point)
{
    SetCursorPos(point.x(), point.y());
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

int yellowPixelsOnScreen(const QWidget *widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    const QImage shot =
        QApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
            .toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
    return count;
}

// Tells every window that the regional settings changed, as Control Panel does.
void announceRegionalSettings()
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, &result);
}

} // namespace

void TestWindowsDesktop::startWithTheMouse()
{
    Form1Probe probe(*form);
    const controls::Label *line9 = probe.codeLines().at(8);
    QCOMPARE(yellowPixelsOnScreen(line9), 0);

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    clickOnScreen(form->bbStart->mapToGlobal(form->bbStart->rect().center()));

    APPLEFALL_TRY_VERIFY(yellowPixelsOnScreen(line9) > line9->width() * line9->height() / 2);
    QCOMPARE(yellowPixelsOnScreen(probe.codeLines().at(7)), 0);
    QVERIFY(!form->bbStart->isEnabled());
}

void TestWindowsDesktop::wholeRunWithTheMouse()
{
    const auto click = [](const QWidget *button) {
        clickOnScreen(button->mapToGlobal(button->rect().center()));
    };
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    click(form->bbStart);
    APPLEFALL_TRY_VERIFY(form->bbNext->isEnabled());
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("12.5"));
    click(form->bbNext); // readln(h): the height dialog
    APPLEFALL_TRY_COMPARE(form->z_h->caption(), QStringLiteral("12.5"));
    APPLEFALL_TRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    click(form->bbNext); // t := sqrt(2 * h / g)
    APPLEFALL_TRY_COMPARE(form->z_t->caption(), QStringLiteral("1.5972"));
    click(form->bbNext); // writeln
    APPLEFALL_TRY_VERIFY(form->mOut->toPlainText().contains(QStringLiteral("1.6")));
    click(form->bbNext); // the end: ready for the next run
    APPLEFALL_TRY_VERIFY(form->bbStart->isEnabled());
}

void TestWindowsDesktop::regionalSettingsChange()
{
    Form1Probe probe(*form);
    QCOMPARE(probe.decimalSeparator(), QLatin1Char('.'));

    setUserLocale("de_DE.UTF-8");
    announceRegionalSettings();
    APPLEFALL_TRY_COMPARE(probe.decimalSeparator(), QLatin1Char(','));

    setUserLocale("C.UTF-8");
    announceRegionalSettings();
    APPLEFALL_TRY_COMPARE(probe.decimalSeparator(), QLatin1Char('.'));
}

APPLEFALL_TEST_MAIN(TestWindowsDesktop)
#include "tst_windowsdesktop_win.moc"
