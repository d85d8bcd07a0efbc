/*
 * Steps the real window through a run and compares what the user sees after each press. Each test
 * gets a fresh window: Start runs step 0, and Next runs the step the form holds, 10, 40, 70 and 80
 * in turn, the last of them ending the run. checkPicture looks at the yellow code line, the three
 * cells, the screen and the next step together. Answers to dialogs are queued in driver before the
 * press that opens them, because the click does not return while a modal dialog is up.
 */
#include "form1probe.h"
#include "testmain.h"
#include "windowtest.h"

#include "controls/bitbtn.h"
#include "controls/colors.h"
#include "controls/memo.h"
#include "controls/timer.h"

#include <cmath>

namespace {

const QString prompt = QStringLiteral("Введите высоту ветки: ");
const QString endMessage = QStringLiteral("Программа закончена...");
// A cell just written is yellow and one just read is orange. At rest the cell for g has a colour
// of its own, while h and t use clInfoBk.
const QColor yellow(255, 255, 0);
const QColor readOrange(255, 194, 128);
const QColor gIdle(200, 221, 225);
const QColor grey(128, 128, 128);

// A failure inside the helper ends the test function too.
#define CHECK_PICTURE(...)                                                                         \
    do {                                                                                           \
        checkPicture(__VA_ARGS__);                                                                 \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

struct Cell
{
    QString caption;
    QColor colour;
};

} // namespace

class TestStepMachine : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullRun_data();
    void fullRun();
    void heightDialogLoop_data();
    void heightDialogLoop();
    void negativeHeight();
    void heightBeyondDouble_data();
    void heightBeyondDouble();
    void stopInTheMiddle_data();
    void stopInTheMiddle();
    void otherStepStatesDoNothing_data();
    void otherStepStatesDoNothing();
    void cellOperations();
    void localeChange();
    void quitWhileAskingTheHeight();

private:
    // Compares the picture the window shows with the expected one.
    void checkPicture(int yellowLine, const Cell &h, const Cell &t, const Cell &g,
                      const QStringList &screen, qint32 nextStep);
    void runTo(qint32 step, const QString &height);
};

void TestStepMachine::init()
{
    QVERIFY(openWindow());
}

void TestStepMachine::cleanup()
{
    closeWindow();
}

void TestStepMachine::checkPicture(int yellowLine, const Cell &h, const Cell &t, const Cell &g,
                                   const QStringList &screen, qint32 nextStep)
{
    Form1Probe probe(*form);
    for (std::size_t i = 0; i < probe.codeLines().size(); ++i) {
        const QColor expected = int(i) + 1 == yellowLine ? yellow : controls::clWhite;
        QCOMPARE(probe.codeLines()[i]->backgroundColor(), expected);
    }
    const std::pair<controls::Panel *, const Cell *> cells[] = {
        {form->z_h, &h}, {form->z_t, &t}, {form->z_g, &g}};
    for (const auto &[panel, cell] : cells) {
        QCOMPARE(panel->caption(), cell->caption);
        QCOMPARE(panel->color(), cell->colour);
    }
    QCOMPARE(form->mOut->lines(), screen);
    QCOMPARE(probe.nextStep(), nextStep);
}

void TestStepMachine::runTo(qint32 step, const QString &height)
{
    form->bbStart->click();
    Form1Probe probe(*form);
    // Start alone leaves the next step at 10. Beyond that the dialog comes in between, so its
    // answer is queued before the press; that leads to 40, and the loop adds one press for 70 and
    // two for 80.
    if (step > 10) {
        driver->answerHeight(ModalDriver::Action::Ok, height);
        form->bbNext->click();
    }
    // Three presses at most: a step that fails does not advance.
    for (int press = 0; press < 3 && probe.nextStep() < step; ++press)
        form->bbNext->click();
}

void TestStepMachine::fullRun_data()
{
    // typed goes into the dialog; the other texts are what the cells and the last screen line must
    // show for it.
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hText");
    QTest::addColumn<QString>("gText");
    QTest::addColumn<QString>("tText");
    QTest::addColumn<QString>("result");

    QTest::newRow("0") << QByteArray("C.UTF-8") << QStringLiteral("0") << QStringLiteral("0")
                       << QStringLiteral("9.8") << QStringLiteral("0.0000")
                       << QStringLiteral("Время падения: 0.0с");
    // sqrt(2 * 10 / 9.8) = 1.42857, shown with four decimals in the cell and one on the screen.
    QTest::newRow("10") << QByteArray("C.UTF-8") << QStringLiteral("10") << QStringLiteral("10")
                        << QStringLiteral("9.8") << QStringLiteral("1.4286")
                        << QStringLiteral("Время падения: 1.4с");
    QTest::newRow("100") << QByteArray("C.UTF-8") << QStringLiteral("100") << QStringLiteral("100")
                         << QStringLiteral("9.8") << QStringLiteral("4.5175")
                         << QStringLiteral("Время падения: 4.5с");
    QTest::newRow("1000") << QByteArray("C.UTF-8") << QStringLiteral("1000")
                          << QStringLiteral("1000") << QStringLiteral("9.8")
                          << QStringLiteral("14.2857") << QStringLiteral("Время падения: 14.3с");
    // The screen echoes the text as typed, blanks included, while the cell shows the number
    // formatted anew; the same holds for -0 in the next row, whose cell says 0.
    QTest::newRow("blanks echoed")
        << QByteArray("C.UTF-8") << QStringLiteral(" 12 ") << QStringLiteral("12")
        << QStringLiteral("9.8") << QStringLiteral("1.5649")
        << QStringLiteral("Время падения: 1.6с");
    QTest::newRow("negative zero")
        << QByteArray("C.UTF-8") << QStringLiteral("-0") << QStringLiteral("0")
        << QStringLiteral("9.8") << QStringLiteral("0.0000")
        << QStringLiteral("Время падения: 0.0с");
    // Here both places show an exponent, padded to four digits in the cell (E0149) and bare on the
    // screen (E149).
    QTest::newRow("huge") << QByteArray("C.UTF-8") << QStringLiteral("1e300")
                          << QStringLiteral("1E300") << QStringLiteral("9.8")
                          << QStringLiteral("4.51753951452625588E0149")
                          << QStringLiteral("Время падения: 4.51753951452625588E149с");
    QTest::newRow("comma 0") << QByteArray("de_DE.UTF-8") << QStringLiteral("0")
                             << QStringLiteral("0") << QStringLiteral("9,8")
                             << QStringLiteral("0,0000") << QStringLiteral("Время падения: 0,0с");
    QTest::newRow("comma 12,5") << QByteArray("de_DE.UTF-8") << QStringLiteral("12,5")
                                << QStringLiteral("12,5") << QStringLiteral("9,8")
                                << QStringLiteral("1,5972")
                                << QStringLiteral("Время падения: 1,6с");
}

void TestStepMachine::fullRun()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, typed);
    QFETCH(QString, hText);
    QFETCH(QString, gText);
    QFETCH(QString, tText);
    QFETCH(QString, result);

    // Before the first step, since g's text is formatted in step 0 and isn't rewritten when the
    // locale changes later.
    announceLocale(*form, locale.constData());
    Form1Probe probe(*form);
    const Cell none{QStringLiteral("?!"), controls::clInfoBk()};
    const Cell gNone{QStringLiteral("?!"), gIdle};
    CHECK_PICTURE(0, none, none, gNone, {}, 0);

    form->bbStart->click(); // step 0: line 9
    CHECK_PICTURE(9, none, none, {gText, gIdle}, {prompt}, 10);
    QCOMPARE(probe.codeLines()[1]->textColor(), grey);
    QCOMPARE(probe.codeLines()[2]->textColor(), grey);
    QCOMPARE(probe.x_g(), 9.8);

    driver->answerHeight(ModalDriver::Action::Ok, typed);
    form->bbNext->click(); // step 10: line 10
    const QString echo = prompt + typed;
    CHECK_PICTURE(10, {hText, yellow}, none, {gText, gIdle}, {echo}, 40);

    // The step computes t from h and g: the cells read turn orange and the one written yellow, in
    // place of h's yellow.
    form->bbNext->click(); // step 40: line 11
    CHECK_PICTURE(11, {hText, readOrange}, {tText, yellow}, {gText, readOrange}, {echo}, 70);

    // Printing reads t alone, so h and g go back to their resting colours.
    form->bbNext->click(); // step 70: line 12
    CHECK_PICTURE(12, {hText, controls::clInfoBk()}, {tText, readOrange}, {gText, gIdle},
                  {echo, result}, 80);

    form->bbNext->click(); // step 80: the stop action
    // The end clears the cells and the marked line but leaves the result on the screen, with the
    // end message after it; next step 0 makes the form ready to start again.
    CHECK_PICTURE(0, none, none, gNone, {echo, result, endMessage}, 0);
    QCOMPARE(probe.codeLines()[1]->textColor(), controls::clBlack);
    QCOMPARE(probe.codeLines()[2]->textColor(), controls::clBlack);
    QVERIFY(form->bbStart->isEnabled() && form->bbAuto->isEnabled());
    QVERIFY(!form->bbNext->isEnabled() && !form->bbStop->isEnabled()
            && !form->bbPauseAuto->isEnabled());

    // The next run clears the screen first.
    form->bbStart->click();
    QCOMPARE(form->mOut->lines(), QStringList{prompt});
}

void TestStepMachine::heightDialogLoop_data()
{
    using Action = ModalDriver::Action;
    QTest::addColumn<QByteArray>("locale");
    // The three lists run in parallel: dialog i opens with shown[i] in its edit and gets typed[i]
    // and actions[i].
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("shown"); // the edit's text as each dialog opened
    QTest::addColumn<QString>("hText");

    // A refused text stays in the edit when the dialog comes back, and Cancel, Escape or the close
    // box keep it there too: abc is refused, so both of the next two dialogs open with it. After
    // -32001 the dialog asks again, just as after letters.
    QTest::newRow("cancel, letters, -32001, escape, close box")
        << QByteArray("C.UTF-8")
        << QList<Action>{Action::Cancel, Action::Ok,       Action::Cancel, Action::Ok,
                         Action::Escape, Action::CloseBox, Action::Ok}
        << QStringList{{}, QStringLiteral("abc"), {}, QStringLiteral("-32001"), {},
                       {}, QStringLiteral("5")}
        << QStringList{{},
                       {},
                       QStringLiteral("abc"),
                       QStringLiteral("abc"),
                       QStringLiteral("-32001"),
                       QStringLiteral("-32001"),
                       QStringLiteral("-32001")}
        << QStringLiteral("5");
    QTest::newRow("typed then cancelled is lost")
        << QByteArray("C.UTF-8") << QList<Action>{Action::Ok, Action::Ok}
        << QStringList{QStringLiteral("x"), QStringLiteral("7")}
        << QStringList{{}, QStringLiteral("x")} << QStringLiteral("7");
    // With the comma as separator a point, a blank between digits and the words INF and NAN are
    // refused; 9,8 is taken at last.
    QTest::newRow("point under a comma")
        << QByteArray("de_DE.UTF-8")
        << QList<Action>{Action::Ok, Action::Ok, Action::Ok, Action::Ok, Action::Ok}
        << QStringList{QStringLiteral("9.8"), QStringLiteral("1 000"), QStringLiteral("INF"),
                       QStringLiteral("NAN"), QStringLiteral("9,8")}
        << QStringList{{},
                       QStringLiteral("9.8"),
                       QStringLiteral("1 000"),
                       QStringLiteral("INF"),
                       QStringLiteral("NAN")}
        << QStringLiteral("9,8");
}

void TestStepMachine::heightDialogLoop()
{
    using Action = ModalDriver::Action;
    QFETCH(QByteArray, locale);
    QFETCH(QList<Action>, actions);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, hText);

    announceLocale(*form, locale.constData());
    form->bbStart->click();
    // All answers are queued ahead, since one press of Next runs the whole loop of dialogs before
    // it returns.
    for (qsizetype i = 0; i < actions.size(); ++i)
        driver->answerHeight(actions[i], typed[i]);
    form->bbNext->click();

    QCOMPARE(driver->heightTexts(), shown);
    // Each reopened dialog must be set up like the first, with the old text selected so that
    // typing replaces it.
    for (const ModalDriver::Shown &box : driver->shown()) {
        QCOMPARE(box.caption, QStringLiteral("Ввод числа"));
        QCOMPARE(box.prompt, prompt);
        QVERIFY(box.allSelected);
        QVERIFY(box.editFocused);
        QCOMPARE(box.maxLength, 255);
    }
    QCOMPARE(form->z_h->caption(), hText);
    QCOMPARE(form->mOut->lines(), QStringList{prompt + typed.back()});
    QCOMPARE(Form1Probe(*form).nextStep(), 40);
}

void TestStepMachine::negativeHeight()
{
    // -5 passes the dialog and is stored; the failure comes in step 40, which takes the root of 2
    // * -5 / 9.8.
    runTo(40, QStringLiteral("-5"));
    Form1Probe probe(*form);
    const double tBefore = probe.x_t();
    const QStringList screen{prompt + QStringLiteral("-5")};
    const Cell hRead{QStringLiteral("-5"), readOrange};
    const Cell tNone{QStringLiteral("?!"), controls::clInfoBk()};
    const Cell gRead{QStringLiteral("9.8"), readOrange};

    for (int attempt = 1; attempt <= 2; ++attempt) { // every further step fails the same way
        driver->answerError();
        form->bbNext->click();
        QCOMPARE(driver->errors().size(), attempt);
        QCOMPARE(driver->errors().back(), QStringLiteral("Invalid floating point operation."));
        CHECK_PICTURE(11, hRead, tNone, gRead, screen, 40);
        QCOMPARE(probe.x_t(), tBefore);
        QVERIFY(!form->Timer1->isActive());
    }

    form->bbStop->click(); // the stop action ends the run normally
    CHECK_PICTURE(0, {QStringLiteral("?!"), controls::clInfoBk()}, tNone,
                  {QStringLiteral("?!"), gIdle}, screen + QStringList{endMessage}, 0);
}

void TestStepMachine::heightBeyondDouble_data()
{
    // A double ends near 1.8e308, while extended precision reaches about 1.19e4932. These texts
    // therefore pass as numbers and overflow when stored as a double, with an error box instead of
    // another question.
    QTest::addColumn<QString>("typed");
    QTest::newRow("1e309") << QStringLiteral("1e309");
    QTest::newRow("1e400") << QStringLiteral("1e400");
    QTest::newRow("-1e4000") << QStringLiteral("-1e4000");
}

void TestStepMachine::heightBeyondDouble()
{
    QFETCH(QString, typed);
    form->bbStart->click();
    driver->answerHeight(ModalDriver::Action::Ok, typed);
    // Queued together: one press brings the height dialog and then the error box.
    driver->answerError();
    form->bbNext->click();
    QCOMPARE(driver->errors(), QStringList{QStringLiteral("Floating point overflow.")});
    const Cell none{QStringLiteral("?!"), controls::clInfoBk()};
    CHECK_PICTURE(10, none, none, {QStringLiteral("9.8"), gIdle}, {prompt}, 10);

    // The next step asks again, with an empty edit.
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("2"));
    form->bbNext->click();
    // Two openings, both empty: the text that overflowed is not offered again, unlike one the
    // dialog itself refuses.
    QCOMPARE(driver->heightTexts(), (QStringList{QString(), QString()}));
    CHECK_PICTURE(10, {QStringLiteral("2"), yellow}, none, {QStringLiteral("9.8"), gIdle},
                  {prompt + QStringLiteral("2")}, 40);
}

void TestStepMachine::stopInTheMiddle_data()
{
    QTest::addColumn<qint32>("step");
    QTest::addColumn<QStringList>("screen");
    QTest::newRow("after line 9") << 10 << QStringList{prompt};
    QTest::newRow("after line 10") << 40 << QStringList{prompt + QStringLiteral("3")};
    QTest::newRow("after line 11") << 70 << QStringList{prompt + QStringLiteral("3")};
    // sqrt(2 * 3 / 9.8) = 0.78, printed as 0.8.
    QTest::newRow("after line 12")
        << 80 << QStringList{prompt + QStringLiteral("3"), QStringLiteral("Время падения: 0.8с")};
}

void TestStepMachine::stopInTheMiddle()
{
    QFETCH(qint32, step);
    QFETCH(QStringList, screen);

    runTo(step, QStringLiteral("3"));
    QCOMPARE(form->mOut->lines(), screen);
    form->bbStop->click();
    const Cell none{QStringLiteral("?!"), controls::clInfoBk()};
    CHECK_PICTURE(0, none, none, {QStringLiteral("?!"), gIdle}, screen + QStringList{endMessage},
                  0);
    Form1Probe probe(*form);
    QCOMPARE(probe.codeLines()[1]->textColor(), controls::clBlack);
    QCOMPARE(probe.codeLines()[2]->textColor(), controls::clBlack);
    QVERIFY(!probe.autoOn());
}

void TestStepMachine::otherStepStatesDoNothing_data()
{
    QTest::addColumn<qint32>("state");
    QTest::newRow("5") << 5;
    QTest::newRow("-10") << -10;
    QTest::newRow("81") << 81;
}

void TestStepMachine::otherStepStatesDoNothing()
{
    QFETCH(qint32, state);
    runTo(40, QStringLiteral("3"));
    Form1Probe probe(*form);
    // The number is forced in through the probe and the step run directly; the picture after step
    // 10 must stay whole, and the odd number itself must not be corrected.
    probe.setNextStep(state);
    probe.ExecuteStep();
    const Cell none{QStringLiteral("?!"), controls::clInfoBk()};
    CHECK_PICTURE(10, {QStringLiteral("3"), yellow}, none, {QStringLiteral("9.8"), gIdle},
                  {prompt + QStringLiteral("3")}, state);
}

void TestStepMachine::cellOperations()
{
    Form1Probe probe(*form);
    controls::Panel *cell = form->z_h;
    // true marks the cell as written. Starting from yellow lets the following checks see that a
    // call changed nothing.
    probe.SetCellText(cell, QStringLiteral("1"), true);
    QCOMPARE(cell->color(), yellow);
    probe.SetCellText(cell, QStringLiteral("2"), false); // a caption without mark keeps the colour
    QCOMPARE(cell->caption(), QStringLiteral("2"));
    QCOMPARE(cell->color(), yellow);
    for (int mode : {2, -2, 100}) { // no such state: nothing changes
        probe.SetCellState(cell, mode);
        QCOMPARE(cell->color(), yellow);
    }
    // -1 is the state of a cell that was read, 0 that of rest.
    probe.SetCellState(cell, -1);
    QCOMPARE(cell->color(), readOrange);
    probe.SetCellState(cell, 0);
    QCOMPARE(cell->color(), controls::clInfoBk());
}

void TestStepMachine::localeChange()
{
    Form1Probe probe(*form);
    QCOMPARE(probe.decimalSeparator(), QLatin1Char('.'));
    form->bbStart->click();
    // In the middle of a run, with the dialog still to come: what is typed next must follow the
    // new separator.
    announceLocale(*form, "ru_RU.UTF-8");
    QCOMPARE(probe.decimalSeparator(), QLatin1Char(','));
    QCOMPARE(form->z_g->caption(), QStringLiteral("9.8")); // texts already shown stay
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("2,5"));
    form->bbNext->click();
    QCOMPARE(form->z_h->caption(), QStringLiteral("2,5"));
    announceLocale(*form, "en_US.UTF-8");
    QCOMPARE(probe.decimalSeparator(), QLatin1Char('.'));
    // Back to a comma first, so that the point expected after the locale that isn't installed
    // proves a change.
    announceLocale(*form, "de_DE.UTF-8");
    QCOMPARE(probe.decimalSeparator(), QLatin1Char(','));
    if (!localesCanBeMissing())
        return;
    announceLocale(*form, "fr_FR.UTF-8"); // not installed: "C", as at a fresh start
    QCOMPARE(probe.decimalSeparator(), QLatin1Char('.'));
}

void TestStepMachine::quitWhileAskingTheHeight()
{
    // The application quits (a session ending, say) while the dialog asks:
    // the step gives up instead of asking again and again for ever.
    form->bbStart->click();
    // No answer is queued. The zero timer fires in the dialog's own event loop, which the press of
    // Next enters, and exit then ends that loop with the dialog open.
    QTimer::singleShot(0, form.get(), [] { QCoreApplication::exit(0); });
    form->bbNext->click();
    QVERIFY(!QApplication::activeModalWidget());
    const Cell none{QStringLiteral("?!"), controls::clInfoBk()};
    CHECK_PICTURE(10, none, none, {QStringLiteral("9.8"), gIdle}, {prompt}, 10);

    // Let the quit run its course, so that the tests after this one get
    // working event loops again.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

APPLEFALL_TEST_MAIN(TestStepMachine)
#include "tst_stepmachine.moc"
