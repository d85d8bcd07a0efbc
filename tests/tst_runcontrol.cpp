/*
 * Drives the main window through whole and broken-off runs, and checks which buttons are enabled,
 * whether the timer ticks and where the keyboard focus lies. A run is a series of steps numbered
 * 0, 10, 40, 70 and 80; the probe tells which comes next, and 0 means that the program is idle
 * again. Each test function and data row gets a window of its own, so no run carries over. Step 10
 * opens a modal dialog and a failed step opens an error box, so the answer has to be queued on the
 * driver before the press or tick that leads there.
 */
#include "form1probe.h"
#include "testmain.h"
#include "windowtest.h"

#include "controls/bitbtn.h"
#include "controls/memo.h"
#include "controls/pagecontrol.h"
#include "controls/timer.h"

#include <QTabBar>

class TestRunControl : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot with its "_data" slot by name and runs it once per row, with init and
    // cleanup around each row.
    void buttonStates_data();
    void buttonStates();
    void timedRun();
    void pauseInTimedRun();
    void pauseInManualRun();
    void pauseAfterFailedStep();
    void focusFollowsTheRun_data();
    void focusFollowsTheRun();
    void keyboardOnlyRun();
    void focusBackAfterErrorBox();

private:
    QString enabledButtons() const;
    controls::BitBtn *button(const QString &caption) const;
};

void TestRunControl::init()
{
    // If the window can't be opened, this failure keeps the test function from running, so the
    // tests use form and driver without checking them.
    QVERIFY(openWindow());
}

void TestRunControl::cleanup()
{
    closeWindow();
}

// Joins the captions of the enabled buttons in the fixed order Start, Next, Stop, Auto, Pause.
// Expected strings must keep that order: after Start the result is "Next Stop Pause", whatever
// order the buttons were enabled in.
QString TestRunControl::enabledButtons() const
{
    QStringList names;
    for (const controls::BitBtn *button :
         {form->bbStart, form->bbNext, form->bbStop, form->bbAuto, form->bbPauseAuto})
        if (button->isEnabled())
            names << button->text();
    return names.join(QLatin1Char(' '));
}

// Finds a button by object name, built from its caption: "Start" gives "bbStart", while "Pause" is
// the exception and gives "bbPauseAuto". The result is null when no child has that name.
controls::BitBtn *TestRunControl::button(const QString &caption) const
{
    return form->findChild<controls::BitBtn *>(
        QStringLiteral("bb") + caption
        + (caption == QStringLiteral("Pause") ? QStringLiteral("Auto") : QString()));
}

void TestRunControl::buttonStates_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<bool>("timerOn");
    QTest::addColumn<bool>("autoOn");

    // The three states a run can be in. Manual and timed differ only in Next, which is disabled
    // while the timer does the stepping.
    const QString idle = QStringLiteral("Start Auto");
    const QString manual = QStringLiteral("Next Stop Pause");
    const QString timed = QStringLiteral("Stop Pause");
    // Skipping empty parts matters for the start-up row: "" must give an empty list, not a list
    // with one empty caption, for which no button would be found.
    const auto presses = [](const char *list) {
        return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QTest::newRow("start-up") << presses("") << idle << false << false;
    QTest::newRow("Start") << presses("Start") << manual << false << false;
    QTest::newRow("Start Next") << presses("Start Next") << manual << false << false;
    QTest::newRow("Start Stop") << presses("Start Stop") << idle << false << false;
    // Start runs step 0, and the four presses of Next run 10, 40, 70 and 80, after which the next
    // step is 0 and the buttons are idle again.
    QTest::newRow("whole manual run")
        << presses("Start Next Next Next Next") << idle << false << false;
    QTest::newRow("Auto") << presses("Auto") << timed << true << true;
    QTest::newRow("Auto Stop") << presses("Auto Stop") << idle << false << false;
    QTest::newRow("Auto Pause") << presses("Auto Pause") << manual << false << false;
    // Pause is a toggle: the second press brings back the timed state. It works the same from a
    // manual run, where the first press turns the timer on and the second turns it off.
    QTest::newRow("Auto Pause Pause") << presses("Auto Pause Pause") << timed << true << true;
    QTest::newRow("Start Pause") << presses("Start Pause") << timed << true << true;
    QTest::newRow("Start Pause Pause") << presses("Start Pause Pause") << manual << false << false;
    QTest::newRow("Start Pause Stop") << presses("Start Pause Stop") << idle << false << false;
}

void TestRunControl::buttonStates()
{
    QFETCH(QStringList, presses);
    QFETCH(QString, enabled);
    QFETCH(bool, timerOn);
    QFETCH(bool, autoOn);

    Form1Probe probe(*form);
    for (const QString &caption : presses) {
        // Only the press that runs step 10 asks for a height, so the answer is queued just for it;
        // "Start Stop" queues none. It has to come before click(), which does not return until the
        // dialog is closed.
        if (probe.nextStep() == 10 && caption == QStringLiteral("Next"))
            driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("4"));
        controls::BitBtn *pressed = button(caption);
        QVERIFY2(pressed, qPrintable(caption));
        // click() on a disabled button does nothing, so without this check a wrong row could pass
        // with a press that never took effect.
        QVERIFY2(pressed->isEnabled(), qPrintable(caption));
        pressed->click();
    }
    // Checked straight after the last press, without waiting, so that a row ending in a timed run
    // is seen before a tick moves it on.
    QCOMPARE(enabledButtons(), enabled);
    QCOMPARE(form->Timer1->isActive(), timerOn);
    QCOMPARE(probe.autoOn(), autoOn);
}

void TestRunControl::timedRun()
{
    Form1Probe probe(*form);
    QList<qint32> steps;
    // Starts as true so that the check below also fails if the dialog is never shown and the
    // lambda never runs.
    bool timerOnDuringDialog = true;
    driver->whenShown = [&] { timerOnDuringDialog = form->Timer1->isActive(); };
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("10"));

    form->bbAuto->click(); // the first step comes at once
    QCOMPARE(probe.nextStep(), 10);
    QCOMPARE(form->mOut->lines(), QStringList{QStringLiteral("Введите высоту ветки: ")});
    QVERIFY(form->Timer1->isActive());

    // Then one step per tick: the dialog holds its step, the run stops by itself.
    for (qint32 next : {40, 70, 80, 0}) {
        // Each value is awaited for one tick's allowance. The wait for 40 spans the height dialog,
        // since the step number moves on only after step 10 has its answer.
        APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(probe.nextStep(), next, tickWait);
        steps << next;
        if (next == 40) {
            QVERIFY(!timerOnDuringDialog); // time in the dialog does not count
            QVERIFY(form->Timer1->isActive());
        }
    }
    QCOMPARE(steps, (QList<qint32>{40, 70, 80, 0}));
    // For a height of 10 the time is the root of 2 * 10 / 9.8, about 1.43, shown with one decimal
    // as 1.4.
    QCOMPARE(form->mOut->lines(), (QStringList{QStringLiteral("Введите высоту ветки: 10"),
                                               QStringLiteral("Время падения: 1.4с"),
                                               QStringLiteral("Программа закончена...")}));
    QCOMPARE(enabledButtons(), QStringLiteral("Start Auto"));
    QVERIFY(!form->Timer1->isActive()); // an idle program does not wake up
    QVERIFY(!probe.autoOn());
    QCOMPARE(form->z_h->caption(), QStringLiteral("?!"));
}

void TestRunControl::pauseInTimedRun()
{
    Form1Probe probe(*form);
    // Auto has already run step 0, so the Next pressed by hand below runs step 10 and needs the
    // height.
    form->bbAuto->click();
    form->bbPauseAuto->click(); // the ticks stop, Next steps by hand
    QVERIFY(!form->Timer1->isActive());
    QCOMPARE(enabledButtons(), QStringLiteral("Next Stop Pause"));

    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("1"));
    form->bbNext->click();
    QCOMPARE(probe.nextStep(), 40);
    QVERIFY(!form->Timer1->isActive());

    form->bbPauseAuto->click(); // ticking resumes
    QCOMPARE(enabledButtons(), QStringLiteral("Stop Pause"));
    QVERIFY(form->Timer1->isActive());
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(probe.nextStep(), 70, tickWait);
}

void TestRunControl::pauseInManualRun()
{
    Form1Probe probe(*form);
    form->bbStart->click();
    form->bbPauseAuto->click(); // switches the run over to timed stepping
    QCOMPARE(enabledButtons(), QStringLiteral("Stop Pause"));
    QVERIFY(probe.autoOn());
    // Only Start has been pressed, so the first tick runs step 10 and opens the dialog. The timer
    // must be on again once the dialog has closed.
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("2"));
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(probe.nextStep(), 40, tickWait);
    QVERIFY(form->Timer1->isActive());
}

void TestRunControl::pauseAfterFailedStep()
{
    Form1Probe probe(*form);
    // The dialog takes -5 as a number; it is step 40 that fails, as 2 * -5 / 9.8 is negative and
    // has no real root.
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("-5"));
    driver->answerError();
    form->bbAuto->click();
    // Two ticks are needed, one for the height and one for the failing step, hence twice the wait.
    // The box must then be gone before the state is checked, as the failed step is not over while
    // it is open.
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(driver->errors().size(), 1, 2 * tickWait);
    APPLEFALL_TRY_VERIFY(!QApplication::activeModalWidget());

    // Timed stepping halts with Auto still on and Next disabled.
    QCOMPARE(probe.nextStep(), 40);
    QVERIFY(probe.autoOn());
    QVERIFY(!form->Timer1->isActive());
    QCOMPARE(enabledButtons(), QStringLiteral("Stop Pause"));

    form->bbPauseAuto->click(); // only enables Next: the timer is already off
    QVERIFY(!probe.autoOn());
    QVERIFY(!form->Timer1->isActive());
    QCOMPARE(enabledButtons(), QStringLiteral("Next Stop Pause"));

    // Queued before ticking resumes, because the step number is still 40 and the next tick fails
    // in the same way.
    driver->answerError();
    form->bbPauseAuto->click(); // ticking resumes and repeats the failing step
    QVERIFY(form->Timer1->isActive());
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(driver->errors().size(), 2, tickWait);
    QCOMPARE(driver->errors().back(), QStringLiteral("Invalid floating point operation."));
    QCOMPARE(probe.nextStep(), 40);
}

void TestRunControl::focusFollowsTheRun_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("space"); // pressed on the focused button; else the timer ends the run
    QTest::addColumn<QString>("expected");

    const auto presses = [](const char *list) {
        return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QTest::newRow("Start") << presses("") << QStringLiteral("Start") << true
                           << QStringLiteral("Next");
    QTest::newRow("Auto") << presses("") << QStringLiteral("Auto") << true
                          << QStringLiteral("Pause");
    QTest::newRow("Stop") << presses("Start Next") << QStringLiteral("Stop") << true
                          << QStringLiteral("Start");
    // Start and three presses of Next leave step 80 to run. Space on Next then ends the run, which
    // disables Next and moves the focus to Start.
    QTest::newRow("last Next") << presses("Start Next Next Next") << QStringLiteral("Next") << true
                               << QStringLiteral("Start");
    // Space is false here, but the timer does not end this run: the test clicks Pause, which
    // disables the focused Next.
    QTest::newRow("Pause into a timed run, Next focused")
        << presses("Start") << QStringLiteral("Next") << false << QStringLiteral("Pause");
    QTest::newRow("timed run ends")
        << presses("Auto") << QStringLiteral("Pause") << false << QStringLiteral("Start");
}

// A focused button that disables itself hands the focus to the button that
// continues the run, never to the page tabs.
void TestRunControl::focusFollowsTheRun()
{
    QFETCH(QStringList, before);
    QFETCH(QString, focused);
    QFETCH(bool, space);
    QFETCH(QString, expected);

    Form1Probe probe(*form);
    // Queued for every row, though some never reach step 10; the end of the test deals with an
    // answer left over.
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("4"));
    for (const QString &caption : before)
        button(caption)->click();
    QVERIFY(QTest::qWaitForWindowActive(form.get())); // again, after the height dialog
    button(focused)->setFocus();
    QCOMPARE(QApplication::focusWidget(), button(focused));
    if (space)
        QTest::keyClick(button(focused), Qt::Key_Space);
    else if (focused == QStringLiteral("Next"))
        button(QStringLiteral("Pause"))->click(); // as a mouse would, leaving the focus
    // Without Space the slowest row is a timed run left to finish: after Auto the steps 10, 40, 70
    // and 80 remain, one per tick, so four waits are allowed.
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), button(expected),
                                       space ? 5000 : 4 * tickWait);
    if (!driver->done()) // the height was never asked
        driver = std::make_unique<ModalDriver>();
}

void TestRunControl::keyboardOnlyRun()
{
    // Keys go where the keyboard focus is, as from a real keyboard.
    const auto press = [](Qt::Key key) { QTest::keyClick(static_cast<QWidget *>(nullptr), key); };
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), form->PageControl1->tabBar());

    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->bbStart);
    press(Qt::Key_Space); // step 0
    QCOMPARE(QApplication::focusWidget(), form->bbNext);
    // The key press below does not return while the dialog is open, so its answer must be ready
    // first.
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("10")); // typed, then Enter
    press(Qt::Key_Space); // step 10: the height dialog
    // The focus comes back only once the main window is active again after the dialog, so this
    // check waits, unlike those after steps without a dialog.
    APPLEFALL_TRY_COMPARE(QApplication::focusWidget(), form->bbNext);
    QVERIFY(form->isActiveWindow());
    press(Qt::Key_Space); // step 40
    press(Qt::Key_Space); // step 70
    QCOMPARE(QApplication::focusWidget(), form->bbNext);
    press(Qt::Key_Space); // the end
    QCOMPARE(QApplication::focusWidget(), form->bbStart);
    QCOMPARE(form->mOut->lines(), (QStringList{QStringLiteral("Введите высоту ветки: 10"),
                                               QStringLiteral("Время падения: 1.4с"),
                                               QStringLiteral("Программа закончена...")}));
}

void TestRunControl::focusBackAfterErrorBox()
{
    form->bbStart->click();
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("-1"));
    form->bbNext->click();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // click() does not move the focus, so Next is focused by hand for Space to reach it.
    form->bbNext->setFocus();
    driver->answerError();
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Space); // line 11 fails
    QCOMPARE(driver->errors().size(), 1);
    APPLEFALL_TRY_COMPARE(QApplication::focusWidget(),
                          form->bbNext); // Space again repeats the step
}

APPLEFALL_TEST_MAIN(TestRunControl)
#include "tst_runcontrol.moc"
