// On another platform than Windows' own (offscreen, as most tests run) a
// window's id is a number the platform counts up, not a window handle. What
// the program does to its native windows must not reach the window that
// holds that number as its handle: under Wine, giving another program's
// window a dialog frame waited on that program for good.
#include "testmain.h"

#include "desktop/titlebaricon.h"

#include <QGuiApplication>
#include <QWidget>

#include <memory>
#include <vector>

#include <windows.h>

class TestOffscreenIds : public QObject
{
    Q_OBJECT

private slots:
    void titleBarLeavesOtherWindowsAlone();
};

void TestOffscreenIds::titleBarLeavesOtherWindowsAlone()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    QVERIFY(other != nullptr);
    const LONG_PTR exStyle = GetWindowLongPtrW(other, GWL_EXSTYLE);

    // A handle's low word alone names the window too (as it did under Wine
    // for the window that hung); the offscreen ids count up to it.
    const auto handle = static_cast<WId>(LOWORD(reinterpret_cast<quintptr>(other)));
    std::vector<std::unique_ptr<QWidget>> windows;
    while (windows.empty() || windows.back()->winId() < handle)
        windows.push_back(std::make_unique<QWidget>());
    QCOMPARE(windows.back()->winId(), handle);

    desktop::showNoTitleBarIcon(*windows.back());
    windows.back()->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.back().get()));
    QCOMPARE(GetWindowLongPtrW(other, GWL_EXSTYLE), exStyle);
    DestroyWindow(other);
}

APPLEFALL_TEST_MAIN(TestOffscreenIds)
#include "tst_offscreenids_win.moc"
