// Windows' own platform as this program's Qt has it start: the clipboard is
// watched once it is first used, and a screen is named when its name is
// first asked for, as the system names the monitor.
#include "testmain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include <windows.h>

#include <cstring>
#include <vector>

class TestWindowsPlatform : public QObject
{
    Q_OBJECT

private slots:
    void clipboardChangesSeenOnceUsed();
    void screenNamedAsTheSystemNamesTheMonitor();
};

namespace {

// Puts text on the clipboard as another program would, through the system.
bool putOnClipboard(const std::wstring &text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool put = false;
    if (memory != nullptr) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!put)
            GlobalFree(memory);
    }
    CloseClipboard();
    return put;
}

// The name the display configuration gives the monitor shown as the GDI
// device, or the device's own name.
QString systemMonitorName(const QString &device)
{
    UINT32 pathCount = 0;
    UINT32 modeCount = 0;
    if (GetDisplayConfigBufferSizes(QDC_ONLY_ACTIVE_PATHS, &pathCount, &modeCount) != ERROR_SUCCESS)
        return device;
    std::vector<DISPLAYCONFIG_PATH_INFO> paths(pathCount);
    std::vector<DISPLAYCONFIG_MODE_INFO> modes(modeCount);
    if (QueryDisplayConfig(QDC_ONLY_ACTIVE_PATHS, &pathCount, paths.data(), &modeCount,
                           modes.data(), nullptr)
        != ERROR_SUCCESS)
        return device;
    for (UINT32 i = 0; i < pathCount; ++i) {
        DISPLAYCONFIG_SOURCE_DEVICE_NAME source = {};
        source.header.type = DISPLAYCONFIG_DEVICE_INFO_GET_SOURCE_NAME;
        source.header.size = sizeof(source);
        source.header.adapterId = paths[i].sourceInfo.adapterId;
        source.header.id = paths[i].sourceInfo.id;
        if (DisplayConfigGetDeviceInfo(&source.header) != ERROR_SUCCESS
            || QString::fromWCharArray(source.viewGdiDeviceName) != device)
            continue;
        DISPLAYCONFIG_TARGET_DEVICE_NAME target = {};
        target.header.type = DISPLAYCONFIG_DEVICE_INFO_GET_TARGET_NAME;
        target.header.size = sizeof(target);
        target.header.adapterId = paths[i].targetInfo.adapterId;
        target.header.id = paths[i].targetInfo.id;
        if (DisplayConfigGetDeviceInfo(&target.header) == ERROR_SUCCESS
            && target.monitorFriendlyDeviceName[0] != 0)
            return QString::fromWCharArray(target.monitorFriendlyDeviceName);
    }
    return device;
}

QString primaryMonitorDevice()
{
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return QString::fromWCharArray(info.szDevice);
}

} // namespace

// Qt watches the clipboard from a window it makes when the clipboard is
// first asked for; a change made through the system after that is seen.
void TestWindowsPlatform::clipboardChangesSeenOnceUsed()
{
    QVERIFY(FindWindowExW(HWND_MESSAGE, nullptr, nullptr, L"QtClipboardView") == nullptr);
    QClipboard *clipboard = QGuiApplication::clipboard();
    QVERIFY(FindWindowExW(HWND_MESSAGE, nullptr, nullptr, L"QtClipboardView") != nullptr);
    QSignalSpy changes(clipboard, &QClipboard::dataChanged);

    QVERIFY(putOnClipboard(L"Высота ветки 4,9"));
    APPLEFALL_TRY_VERIFY(!changes.isEmpty());
    QCOMPARE(clipboard->text(), QStringLiteral("Высота ветки 4,9"));
}

void TestWindowsPlatform::screenNamedAsTheSystemNamesTheMonitor()
{
    const QString device = primaryMonitorDevice();
    QVERIFY(!device.isEmpty());
    QCOMPARE(QGuiApplication::primaryScreen()->name(), systemMonitorName(device));
    // The rotation of the current display mode, which is none.
    QCOMPARE(QGuiApplication::primaryScreen()->orientation(), Qt::LandscapeOrientation);
}

APPLEFALL_TEST_MAIN(TestWindowsPlatform)
#include "tst_windowsplatform_win.moc"
