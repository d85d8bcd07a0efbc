#include "desktop/localechange.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <windows.h>

#include <cwchar>

namespace desktop {

namespace {

// Windows tells every top-level window of a change of the regional settings
// with WM_SETTINGCHANGE "intl"; Qt 6.4 passes none of that on. The windows
// re-read the settings on a LocaleChange.
class RegionalSettingsFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0
            && std::wcscmp(reinterpret_cast<const wchar_t *>(msg->lParam), L"intl") == 0)
            announce();
        return false;
    }

private:
    // Every window has the message, so a window may be told more than once;
    // re-reading the settings costs little.
    static void announce()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            QCoreApplication::postEvent(window, new QEvent(QEvent::LocaleChange));
    }
};

} // namespace

void forwardLocaleChanges(QApplication &application)
{
    static RegionalSettingsFilter filter;
    application.installNativeEventFilter(&filter);
}

} // namespace desktop
