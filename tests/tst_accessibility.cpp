// What a screen reader meets through Qt's accessibility: every control's
// name, role and state, and how each step changes them. (Qt sends the change
// events only to a running screen reader; tests/a11y/a11y-check.sh listens for
// them over AT-SPI.)

#include "form1probe.h"
#include "testmain.h"
#include "windowtest.h"

#include "controls/bitbtn.h"
#include "controls/memo.h"
#include "controls/timer.h"
#include "desktop/announcer.h"
#include "ui/inputxy.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QDialog>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// What the window announces, in order.
class Announcements
{
public:
    explicit Announcements(TForm1 &form)
        : m_spy(form.findChild<desktop::Announcer *>(QStringLiteral("Announcer")),
                &desktop::Announcer::announced)
    {}

    QStringList heard() const
    {
        QStringList texts;
        for (const QList<QVariant> &arguments : m_spy)
            texts << arguments.at(0).toString();
        return texts;
    }

private:
    QSignalSpy m_spy;
};

} // namespace

class TestAccessibility : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsRead_data();
    void controlsRead();
    void buttonsTellTheirState();
    void defaultButtonIsTold_data();
    void defaultButtonIsTold();
    void buttonsTellWhatControlsThem();
    void stepsChangeWhatIsRead();
    void buttonsSayNoMoreThanTheirNames();
    void screenCaretOnItsLastLine();
    void heightDialogReads();
    void announcerIsUnseen();
    void announcementsTakeTurns();
    void stepsAreAnnounced_data();
    void stepsAreAnnounced();
    void timedStepsAreAnnounced();
    void failedStepIsAnnounced_data();
    void failedStepIsAnnounced();
    void pauseAfterAFailedTimedStep();
    void newsWaitsForTheWindow();
    void newsDoesNotWaitForever();
};

void TestAccessibility::init()
{
    QVERIFY(openWindow());
}

void TestAccessibility::cleanup()
{
    closeWindow();
}

void TestAccessibility::controlsRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("window") << QStringLiteral("Form1") << QAccessible::Window
                            << QStringLiteral("Линейный алгоритм. Время падения.");
    QTest::newRow("H") << QStringLiteral("z_h") << QAccessible::StaticText
                       << QStringLiteral("H: ?!");
    QTest::newRow("T") << QStringLiteral("z_t") << QAccessible::StaticText
                       << QStringLiteral("T: ?!");
    QTest::newRow("G") << QStringLiteral("z_g") << QAccessible::StaticText
                       << QStringLiteral("G: ?!");
    QTest::newRow("Start") << QStringLiteral("bbStart") << QAccessible::Button
                           << QStringLiteral("Start");
    QTest::newRow("Pause") << QStringLiteral("bbPauseAuto") << QAccessible::Button
                           << QStringLiteral("Pause");
    QTest::newRow("task") << QStringLiteral("Label4") << QAccessible::StaticText
                          << QStringLiteral("Задание: вычислить время падения яблока с дерева. "
                                            "Вводится высота ветки в метрах.");
    QTest::newRow("caption") << QStringLiteral("Label2") << QAccessible::StaticText
                             << QStringLiteral("H:");
    QTest::newRow("line 9") << QStringLiteral("codeLine9") << QAccessible::StaticText
                            << QStringLiteral("  write('Введите высоту ветки: ');");
    QTest::newRow("number 13") << QStringLiteral("lineNumber13") << QAccessible::StaticText
                               << QStringLiteral("строка 13");
    QTest::newRow("line 13") << QStringLiteral("codeLine13") << QAccessible::StaticText
                             << QStringLiteral("end.");
    QTest::newRow("screen") << QStringLiteral("mOut") << QAccessible::EditableText
                            << QStringLiteral("Экран");
    QTest::newRow("program text") << QStringLiteral("Memo1") << QAccessible::EditableText
                                  << QStringLiteral("Текст программы");
}

void TestAccessibility::controlsRead()
{
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, accessibleName);

    QWidget *widget =
        name == QStringLiteral("Form1") ? form.get() : form->findChild<QWidget *>(name);
    QAccessibleInterface *iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), accessibleName);
}

// Orca 45 and later cut their speech short when the focus moves between
// unrelated controls: at the end of a timed run, Pause hands the focus to
// Start, and the news still queued would be lost.
void TestAccessibility::buttonsTellWhatControlsThem()
{
    const auto related = [](QWidget *widget, QAccessible::Relation relation) {
        QList<QAccessibleInterface *> others;
        for (const auto &[other, kind] : accessible(widget)->relations(relation))
            if (kind == relation)
                others << other;
        return others;
    };
    QCOMPARE(related(form->bbPauseAuto, QAccessible::Controller),
             (QList{accessible(form->bbStart), accessible(form->bbAuto)}));
    QCOMPARE(related(form->bbNext, QAccessible::Controller),
             (QList{accessible(form->bbStart), accessible(form->bbAuto),
                    accessible(form->bbPauseAuto)}));
    QCOMPARE(
        related(form->bbStart, QAccessible::Controlled),
        (QList{accessible(form->bbNext), accessible(form->bbStop), accessible(form->bbPauseAuto)}));
    QVERIFY(related(form->bbStart, QAccessible::Controller).isEmpty());

    // They still press like buttons.
    QAccessibleInterface *start = accessible(form->bbStart);
    QVERIFY(start->actionInterface());
    QVERIFY(start->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    start->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    APPLEFALL_TRY_VERIFY(form->bbNext->isEnabled());
}

void TestAccessibility::defaultButtonIsTold_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("X/Y dialog's OK") << QStringLiteral("BitBtn1") << true;
    QTest::newRow("Start") << QStringLiteral("bbStart") << false;
    QTest::newRow("Next") << QStringLiteral("bbNext") << false;
}

// A screen reader says of the default button that Enter presses it.
void TestAccessibility::defaultButtonIsTold()
{
    QFETCH(QString, button);
    QFETCH(bool, isDefault);
    TFormInputXY dialog(form.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *widget = button == QStringLiteral("BitBtn1") ? dialog.findChild<QWidget *>(button)
                                                       : form->findChild<QWidget *>(button);
    QVERIFY(widget);
    QCOMPARE(bool(accessible(widget)->state().defaultButton), isDefault);
    dialog.hide();
}

void TestAccessibility::buttonsTellTheirState()
{
    QVERIFY(!accessible(form->bbStart)->state().disabled);
    QVERIFY(!accessible(form->bbAuto)->state().disabled);
    QVERIFY(accessible(form->bbNext)->state().disabled);
    form->bbStart->click();
    QVERIFY(accessible(form->bbStart)->state().disabled);
    QVERIFY(!accessible(form->bbNext)->state().disabled);

    // The screen is a read-only text a reader can read out.
    QAccessibleInterface *screen = accessible(form->mOut);
    QVERIFY(screen->textInterface());
    QCOMPARE(screen->textInterface()->text(0, screen->textInterface()->characterCount()),
             QStringLiteral("Введите высоту ветки: \n"));
    QVERIFY(screen->state().readOnly);
}

void TestAccessibility::stepsChangeWhatIsRead()
{
    Form1Probe probe(*form);
    const auto name = [](QObject *object) { return accessible(object)->text(QAccessible::Name); };
    const auto description = [](QObject *object) {
        return accessible(object)->text(QAccessible::Description);
    };
    const QString running = QStringLiteral("выполняется");
    for (controls::Label *line : probe.codeLines())
        QCOMPARE(description(line), QString());

    form->bbStart->click(); // step 0: G gets its value, line 9 runs
    QCOMPARE(name(form->z_g), QStringLiteral("G: 9.8"));
    QCOMPARE(description(probe.codeLines()[8]), running);

    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("12.5"));
    form->bbNext->click(); // step 10: H changes, line 10 takes over from line 9
    QCOMPARE(name(form->z_h), QStringLiteral("H: 12.5"));
    QCOMPARE(description(probe.codeLines()[9]), running);
    QCOMPARE(description(probe.codeLines()[8]), QString());

    form->bbNext->click(); // step 40: T gets the time
    QCOMPARE(name(form->z_t), QStringLiteral("T: 1.5972"));
    QCOMPARE(description(probe.codeLines()[10]), running);

    form->bbStop->click();
    QCOMPARE(name(form->z_h), QStringLiteral("H: ?!"));
    QCOMPARE(name(form->z_t), QStringLiteral("T: ?!"));
    QCOMPARE(name(form->z_g), QStringLiteral("G: ?!"));
    for (controls::Label *line : probe.codeLines())
        QCOMPARE(description(line), QString());
}

void TestAccessibility::buttonsSayNoMoreThanTheirNames()
{
    // The program moves the focus to a run button itself, and a screen
    // reader then speaks the button's description before the step's news:
    // it holds nothing of the run, so nothing is heard twice.
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("10"));
    form->bbStart->click();
    form->bbNext->click();
    for (QWidget *button :
         {form->bbStart, form->bbNext, form->bbStop, form->bbAuto, form->bbPauseAuto})
        QCOMPARE(accessible(button)->text(QAccessible::Description), QString());
}

void TestAccessibility::screenCaretOnItsLastLine()
{
    // Reached with Tab, a screen reader reads the screen's line at the caret.
    QAccessibleTextInterface *screen = accessible(form->mOut)->textInterface();
    QVERIFY(screen);
    const auto caretLine = [screen] {
        int start = 0;
        int end = 0;
        return screen
            ->textAtOffset(screen->cursorPosition(), QAccessible::LineBoundary, &start, &end)
            .trimmed();
    };
    form->bbStart->click();
    QCOMPARE(caretLine(), QStringLiteral("Введите высоту ветки:"));
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("10"));
    for (int step = 0; step < 4; ++step)
        form->bbNext->click();
    QCOMPARE(caretLine(), QStringLiteral("Программа закончена..."));
    // The end of the text stays in view.
    QCOMPARE(form->mOut->textCursor().block().text(), QStringLiteral("Программа закончена..."));
}

void TestAccessibility::heightDialogReads()
{
    QString editName;
    QString title;
    driver->whenShown = [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        title = accessible(dialog)->text(QAccessible::Name);
        editName = accessible(dialog->findChild<QWidget *>(QStringLiteral("Edit")))
                       ->text(QAccessible::Name);
    };
    form->bbStart->click();
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("1"));
    form->bbNext->click();
    QCOMPARE(title, QStringLiteral("Ввод числа"));
    QCOMPARE(editName, QStringLiteral("Введите высоту ветки: "));
}

void TestAccessibility::announcerIsUnseen()
{
    // A status bar holding a notification, for Orca to speak the text alone;
    // it takes no room, no focus and no place in the page control.
    auto *announcer = form->findChild<desktop::Announcer *>(QStringLiteral("Announcer"));
    QVERIFY(announcer);
    QCOMPARE(announcer->parentWidget(), form.get());
    QAccessibleInterface *host = accessible(announcer);
    QCOMPARE(host->role(), QAccessible::StatusBar);
    QCOMPARE(host->childCount(), int(desktop::Announcer::notificationCount));
    for (int i = 0; i < host->childCount(); ++i)
        QCOMPARE(host->child(i)->role(), QAccessible::Notification);
    QList<QWidget *> widgets = announcer->findChildren<QWidget *>();
    widgets << announcer;
    for (const QWidget *widget : widgets) {
        QCOMPARE(widget->size(), QSize(0, 0));
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    }
}

void TestAccessibility::announcementsTakeTurns()
{
    // A screen reader behind with its events keeps only the newest change of
    // one object: announcements in a row come from different notifications.
    auto *announcer = form->findChild<desktop::Announcer *>(QStringLiteral("Announcer"));
    QVERIFY(announcer);
    const QStringList texts{QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три"),
                            QStringLiteral("четыре")};
    for (const QString &text : texts)
        announcer->announce(text);
    QStringList held;
    for (const auto *notification : announcer->findChildren<desktop::Notification *>())
        held << notification->accessibleName();
    held.sort();
    QStringList expected = texts;
    expected.sort();
    QCOMPARE(held, expected);
}

void TestAccessibility::stepsAreAnnounced_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QStringList>("expected");

    // The line, what it read, what it wrote, and what the screen got; the
    // prompt and the result without the colons that a screen reader names.
    const auto run = [](const QString &g, const QString &h, const QString &typed, const QString &t,
                        const QString &result) {
        return QStringList{QStringLiteral("строка 9 G = %1 на экране Введите высоту ветки").arg(g),
                           QStringLiteral("строка 10 H = %1 на экране %2").arg(h, typed),
                           QStringLiteral("строка 11 из H и G T = %1").arg(t),
                           QStringLiteral("строка 12 из T на экране Время падения %1с").arg(result),
                           QStringLiteral("Программа закончена...")};
    };
    QTest::newRow("comma, 10") << QByteArray("ru_RU.UTF-8") << QStringLiteral("10")
                               << run(QStringLiteral("9,8"), QStringLiteral("10"),
                                      QStringLiteral("10"), QStringLiteral("1,4286"),
                                      QStringLiteral("1,4"));
    QTest::newRow("point, 12.5") << QByteArray("C.UTF-8") << QStringLiteral("12.5")
                                 << run(QStringLiteral("9.8"), QStringLiteral("12.5"),
                                        QStringLiteral("12.5"), QStringLiteral("1.5972"),
                                        QStringLiteral("1.6"));
    // The cell's text, and the screen's echo as typed.
    QTest::newRow("point, 1e3") << QByteArray("C.UTF-8") << QStringLiteral("1e3")
                                << run(QStringLiteral("9.8"), QStringLiteral("1000"),
                                       QStringLiteral("1e3"), QStringLiteral("14.2857"),
                                       QStringLiteral("14.3"));
}

void TestAccessibility::stepsAreAnnounced()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, height);
    QFETCH(QStringList, expected);

    announceLocale(*form, locale.constData());
    Announcements spoken(*form);
    form->bbStart->click();
    driver->answerHeight(ModalDriver::Action::Ok, height);
    for (int step = 0; step < 4; ++step)
        form->bbNext->click();
    QCOMPARE(spoken.heard(), expected);

    // Another run starts afresh; Stop says only that the program has ended.
    form->bbStart->click();
    form->bbStop->click();
    QCOMPARE(spoken.heard().mid(5), expected.mid(0, 1) + expected.mid(4));
}

void TestAccessibility::timedStepsAreAnnounced()
{
    Announcements spoken(*form);
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("10"));
    form->bbAuto->click();
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(spoken.heard().size(), 3, tickWait);
    // Timed, each step says its line's number alone, which keeps up with the timer.
    QCOMPARE(spoken.heard(),
             (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11")}));
    // Pause says what it did, and steps nothing.
    form->bbPauseAuto->click();
    QCOMPARE(spoken.heard().back(), QStringLiteral("Пауза, таймер остановлен"));
    // A step by hand says everything again.
    form->bbNext->click();
    QCOMPARE(spoken.heard().back(), QStringLiteral("строка 12 из T на экране Время падения 1.4с"));
    form->bbPauseAuto->click();
    QCOMPARE(spoken.heard().back(), QStringLiteral("таймер идёт, шаг в секунду"));
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(spoken.heard().size(), 7, 2 * tickWait);
    QCOMPARE(spoken.heard().back(), QStringLiteral("Программа закончена..."));
    QVERIFY(!form->Timer1->isActive());
    QCOMPARE(spoken.heard().size(), 7);
}

void TestAccessibility::failedStepIsAnnounced_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("nexts");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("expected");

    QTest::newRow("line 11, negative height")
        << QStringLiteral("-1") << 2 << QStringLiteral("Invalid floating point operation.")
        << QStringLiteral("строка 11 не выполнена, ошибка");
    QTest::newRow("line 10, beyond a double")
        << QStringLiteral("1e400") << 1 << QStringLiteral("Floating point overflow.")
        << QStringLiteral("строка 10 не выполнена, ошибка");
}

void TestAccessibility::failedStepIsAnnounced()
{
    QFETCH(QString, height);
    QFETCH(int, nexts);
    QFETCH(QString, error);
    QFETCH(QString, expected);

    // The error box speaks for itself; then the news says which line failed.
    Announcements spoken(*form);
    form->bbStart->click();
    driver->answerHeight(ModalDriver::Action::Ok, height);
    driver->answerError();
    for (int next = 0; next < nexts; ++next)
        form->bbNext->click();
    QCOMPARE(driver->errors(), QStringList{error});
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(spoken.heard().back(), expected, tickWait);
}

void TestAccessibility::pauseAfterAFailedTimedStep()
{
    // A timed step that fails leaves the timer stopped; Pause still says
    // what it did, either way.
    Announcements spoken(*form);
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("-1"));
    driver->answerError();
    form->bbAuto->click();
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(spoken.heard().size(), 3, 3 * tickWait);
    QCOMPARE(spoken.heard().back(), QStringLiteral("строка 11 не выполнена, ошибка"));
    QVERIFY(!form->Timer1->isActive());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->bbPauseAuto->click();
    QCOMPARE(spoken.heard().back(), QStringLiteral("Пауза, таймер остановлен"));
    form->bbPauseAuto->click();
    QCOMPARE(spoken.heard().back(), QStringLiteral("таймер идёт, шаг в секунду"));
    form->bbStop->click();
    QCOMPARE(spoken.heard().back(), QStringLiteral("Программа закончена..."));
    QCOMPARE(spoken.heard().size(), 6);
}

void TestAccessibility::newsWaitsForTheWindow()
{
    // As the height dialog closes, a screen reader speaks the window and its
    // focus again; the news of the step comes after them, not cut off.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    Announcements spoken(*form);
    QList<bool> windowActive;
    connect(form->findChild<desktop::Announcer *>(), &desktop::Announcer::announced, this,
            [&] { windowActive << form->isActiveWindow(); });
    form->bbStart->click();
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("10"));
    form->bbNext->click();
    APPLEFALL_TRY_COMPARE(spoken.heard().size(), 2);
    QCOMPARE(spoken.heard().back(), QStringLiteral("строка 10 H = 10 на экране 10"));
    QCOMPARE(windowActive, (QList<bool>{true, true}));
}

void TestAccessibility::newsDoesNotWaitForever()
{
    // A window manager that never gives the window back does not silence
    // the step: the news waits a while for the window, then is spoken.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    Announcements spoken(*form);
    form->bbStart->click();
    driver->whenShown = [this] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            connect(dialog, &QDialog::finished, form.get(), [this] { form->hide(); });
    };
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("10"));
    form->bbNext->click();
    QVERIFY(!form->isActiveWindow());
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(spoken.heard().size(), 2, 4 * tickWait);
    QCOMPARE(spoken.heard().back(), QStringLiteral("строка 10 H = 10 на экране 10"));
}

APPLEFALL_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
