// The focus at the end of a run, as a screen reader meets it, heard in the
// accessibility events that Qt sends once its accessibility is on: on the xcb
// platform with Qt's AT-SPI bridge switched on (tests/screenreader-focus.sh);
// the offscreen platform has no accessibility to switch on.

#include "testmain.h"
#include "windowtest.h"

#include "controls/bitbtn.h"
#include "desktop/announcer.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTimer>

namespace {

// What a screen reader meets, in order: the news the window speaks and where
// the focus goes, as the accessibility events that Qt sends.
class ScreenReaderLog
{
public:
    ScreenReaderLog()
    {
        s_log = this;
        m_previous = QAccessible::installUpdateHandler(&record);
    }
    ~ScreenReaderLog()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_log = nullptr;
    }
    ScreenReaderLog(const ScreenReaderLog &) = delete;
    ScreenReaderLog &operator=(const ScreenReaderLog &) = delete;

    QStringList heard;

private:
    static void record(QAccessibleEvent *event)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        constexpr QAccessible::Event news = QAccessible::Announcement;
#else
        constexpr QAccessible::Event news = QAccessible::ObjectShow;
#endif
        auto *widget = qobject_cast<QWidget *>(event->object());
        if (!widget)
            return;
        // Qt tells of a focus taken away too: of the widget, which then has none.
        if (event->type() == QAccessible::Focus)
            s_log->heard << (widget->hasFocus() ? QStringLiteral("focus ")
                                                : QStringLiteral("unfocus "))
                                + widget->objectName();
        else if (event->type() == news && qobject_cast<desktop::Notification *>(widget))
            s_log->heard << QStringLiteral("news ") + widget->accessibleName();
    }

    static inline ScreenReaderLog *s_log = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
};

} // namespace

class TestScreenReaderFocus : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void focusWaitsForTheEndNews_data();
    void focusWaitsForTheEndNews();
};

void TestScreenReaderFocus::init()
{
    QVERIFY(openWindow());
    form->activateWindow(); // no window manager activates it here
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The bridge switches on once it has reached the accessibility bus.
    APPLEFALL_TRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "Qt's accessibility is off", 30000);
}

void TestScreenReaderFocus::cleanup()
{
    closeWindow();
}

void TestScreenReaderFocus::focusWaitsForTheEndNews_data()
{
    QTest::addColumn<QString>("endedBy");
    QTest::addColumn<bool>("userMoves");
    QTest::newRow("last Next") << QStringLiteral("bbNext") << false;
    QTest::newRow("Stop") << QStringLiteral("bbStop") << false;
    QTest::newRow("last Next, then Tab") << QStringLiteral("bbNext") << true;
    QTest::newRow("Stop, then Tab") << QStringLiteral("bbStop") << true;
}

// With a screen reader, the button that ends a run gives the focus to Start
// only a moment after the end news, so that the news is spoken whole; a
// focus the user has put somewhere in that moment stays there.
void TestScreenReaderFocus::focusWaitsForTheEndNews()
{
    QFETCH(QString, endedBy);
    QFETCH(bool, userMoves);
    auto *ending = form->findChild<controls::BitBtn *>(endedBy);
    QVERIFY(ending);

    ScreenReaderLog log;
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("10"));
    // As a user presses keys: each after the window system has caught up
    // with the last (the height dialog's closing gives the activation back).
    const auto press = [this](controls::BitBtn *button) {
        QGuiApplication::sync();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QGuiApplication::sync();
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    };
    press(form->bbStart);
    // Stop halfway, or Next until the run ends.
    const int nexts = ending == form->bbStop ? 2 : 20;
    for (int next = 0; next < nexts && form->bbNext->isEnabled(); ++next)
        press(form->bbNext);
    if (ending == form->bbStop)
        press(form->bbStop);
    QVERIFY(form->bbStart->isEnabled() && !form->bbNext->isEnabled());
    const QString endNews = QStringLiteral("news Программа закончена...");
    APPLEFALL_TRY_VERIFY2_WITH_TIMEOUT(log.heard.contains(endNews),
                                       qPrintable(log.heard.join(QLatin1String(" | "))), tickWait);
    const qsizetype newsAt = log.heard.lastIndexOf(endNews);

    // The end news is out, the focus not yet on Start, nor a moment later.
    QVERIFY2(!form->bbStart->hasFocus(), qPrintable(log.heard.join(QLatin1String(" | "))));
    bool moment = false;
    bool focusedEarly = false;
    QTimer::singleShot(150, Qt::PreciseTimer, this, [&] {
        moment = true;
        focusedEarly = form->bbStart->hasFocus();
    });
    APPLEFALL_TRY_VERIFY(moment);
    QVERIFY2(!focusedEarly, qPrintable(log.heard.join(QLatin1String(" | "))));

    if (!userMoves) {
        APPLEFALL_TRY_VERIFY2_WITH_TIMEOUT(form->bbStart->hasFocus(),
                                           qPrintable(log.heard.join(QLatin1String(" | "))), 5000);
        const QStringList focusesAfterNews =
            log.heard.mid(newsAt + 1).filter(QRegularExpression(QStringLiteral("^focus ")));
        QCOMPARE(focusesAfterNews, QStringList{QStringLiteral("focus bbStart")});
        return;
    }
    // The user tabs on before Start has the focus; long after the moment
    // (a timer due later fires later), the focus is still where the user put it.
    QTest::keyClick(form.get(), Qt::Key_Tab);
    QWidget *chosen = form->focusWidget();
    QVERIFY(chosen && chosen != form->bbStart);
    bool later = false;
    QTimer::singleShot(600, Qt::PreciseTimer, this, [&later] { later = true; });
    APPLEFALL_TRY_VERIFY(later);
    QCOMPARE(form->focusWidget(), chosen);
    QVERIFY2(!log.heard.mid(newsAt).contains(QStringLiteral("focus bbStart")),
             qPrintable(log.heard.join(QLatin1String(" | "))));
}

APPLEFALL_TEST_MAIN(TestScreenReaderFocus)
#include "screenreader_focus.moc"
