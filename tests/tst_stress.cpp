// Thousands of random user actions on the real window, from a fixed seed,
// with the program's promises checked after every one.

#include "form1probe.h"
#include "testmain.h"

#include "controls/bitbtn.h"
#include "controls/colors.h"
#include "controls/inputquery.h"
#include "controls/memo.h"
#include "controls/pagecontrol.h"
#include "controls/timer.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <memory>
#include <random>

namespace {

// checkInvariants compares the screen's last line with these two texts. An input line starts with
// the prompt, trailing space included, and a screen at rest is empty or ends with the closing
// message.
const QString prompt = QStringLiteral("Введите высоту ветки: ");
const QString endMessage = QStringLiteral("Программа закончена...");

// Types any text, one character (or surrogate pair) per key, as a keyboard
// with such keys would; QTest::keyClicks takes Latin-1 letters only.
void typeText(QWidget *widget, const QString &text)
{
    // A high surrogate goes out together with the unit after it, and the extra increment then
    // skips that second unit, so the apple followed by 5 in heightText is three units but two key
    // events. A high surrogate at the very end is sent alone.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

// Answers whatever modal box is open, at random, from the event loop.
class RandomResponder
{
public:
    // A click whose handler runs a modal box doesn't return until the box closes, so the answer
    // has to come from a timer that the box's own event loop serves. The timer is also the
    // connection's context object, so the lambda is never called after the timer is gone.
    explicit RandomResponder(std::mt19937 &random)
        : m_random(random)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { respond(); });
        m_timer.start();
    }

    // Both counts must be above zero when randomActions ends, so a run that never reached a dialog
    // or an error box can't pass.
    int errorBoxes = 0;
    int dialogs = 0;

private:
    // The distribution includes both bounds, hence n - 1: pick(6) gives 0 to 5. n must be at least
    // 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    QString heightText()
    {
        // Plain numbers stand beside text that is empty, padded, signed, not numeric, very long,
        // or extreme in its exponent, so that both the accepting and the refusing paths get
        // exercised.
        static const QStringList texts{
            QStringLiteral("12.5"),
            QStringLiteral("0"),
            QStringLiteral("1e20"),
            QStringLiteral(" 7 "),
            QStringLiteral("-0"),
            QStringLiteral("abc"),
            QString(),
            QStringLiteral("1 000"),
            QStringLiteral("INF"),
            QStringLiteral("NAN"),
            QStringLiteral("1e309"),
            QStringLiteral("1e400"),
            QStringLiteral("-5"),
            QStringLiteral("-32001"),
            QStringLiteral("9,8"),
            QStringLiteral("1e4999"),
            QStringLiteral("1e-400"),
            QStringLiteral("\U0001F34E5"),
            QStringLiteral("5\u0001\t"),
            QString(300, QLatin1Char('9')),
            QStringLiteral("0.") + QString(260, QLatin1Char('1')),
        };
        return texts[pick(int(texts.size()))];
    }

    void respond()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // Nothing is drawn from the generator until a visible box is found. Idle timer ticks
        // therefore don't shift the random sequence, however many of them happen.
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            ++errorBoxes;
            box->button(QMessageBox::Ok)->click();
            return;
        }
        auto *dialog = qobject_cast<controls::InputQueryDialog *>(modal);
        // Any other kind of modal window is left open and not counted.
        if (!dialog)
            return;
        ++dialogs;
        // The edit and the buttons are found by object name, and the results are used unchecked,
        // so these names must match those the dialog sets.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit"));
        // One answer in six presses Cancel, one presses Escape, one pastes, and the remaining
        // three type a text and press OK.
        switch (pick(6)) {
        case 0:
            dialog->findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
            break;
        case 1:
            QTest::keyClick(edit, Qt::Key_Escape);
            break;
        case 2: // pasted, not typed
            QGuiApplication::clipboard()->setText(heightText());
            edit->selectAll();
            edit->paste();
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        default:
            edit->selectAll();
            // Typing is cut to 40 characters, which keeps the key events few; the texts of 300 and
            // 262 characters arrive whole only through the paste above.
            typeText(edit, heightText().left(40));
            dialog->findChild<QPushButton *>(QStringLiteral("OK"))->click();
            break;
        }
    }

    // Shared with the main loop, so one seed fixes both the actions and the answers. The generator
    // must outlive this object.
    std::mt19937 &m_random;
    QTimer m_timer;
};

} // namespace

class TestStress : public QObject
{
    Q_OBJECT

private slots:
    void randomActions();

private:
    QString checkInvariants(TForm1 &form) const;
};

// Returns an empty string when every promise holds, else a description of the first one broken.
// The order matters: later checks rely on there being at most one highlighted line and on idle
// being one of three known states.
QString TestStress::checkInvariants(TForm1 &form) const
{
    Form1Probe probe(form);
    int yellow = 0;
    int yellowLine = 0;
    for (std::size_t i = 0; i < probe.codeLines().size(); ++i) {
        if (probe.codeLines()[i]->backgroundColor() != controls::clWhite) {
            ++yellow;
            // Counted from 1, so 0 is left to mean that no line is highlighted.
            yellowLine = int(i) + 1;
        }
    }
    if (yellow > 1)
        return QStringLiteral("%1 lines highlighted").arg(yellow);

    const bool start = form.bbStart->isEnabled(), next = form.bbNext->isEnabled(),
               stop = form.bbStop->isEnabled(), autoRun = form.bbAuto->isEnabled(),
               pause = form.bbPauseAuto->isEnabled(), timer = form.Timer1->isActive();
    // The three states exclude each other: idle needs Start enabled, manual needs Next without
    // Start, timed needs neither. The timed state doesn't look at the timer, so it holds whether
    // Timer1 is running or paused.
    const bool idle = start && !next && !stop && autoRun && !pause && !timer && !probe.autoOn();
    const bool manual = !start && next && stop && !autoRun && pause && !timer && !probe.autoOn();
    const bool timed = !start && !next && stop && !autoRun && pause && probe.autoOn();
    if (!idle && !manual && !timed)
        return QStringLiteral("buttons %1%2%3%4%5 timer %6 Auto %7")
            .arg(start)
            .arg(next)
            .arg(stop)
            .arg(autoRun)
            .arg(pause)
            .arg(timer)
            .arg(probe.autoOn());

    const qint32 step = probe.nextStep();
    // Past this check one of the cases in the switch below always applies, which is why it has no
    // default.
    if (!QList<qint32>{0, 10, 40, 70, 80}.contains(step))
        return QStringLiteral("NextStep %1").arg(step);
    // The step is zero exactly when idle, so a step of 40 with Start enabled is reported, and so
    // is step 0 in a manual run.
    if (idle != (step == 0))
        return QStringLiteral("NextStep %1 in state idle=%2").arg(step).arg(idle);

    const bool allUnset = form.z_h->caption() == QStringLiteral("?!")
                          && form.z_t->caption() == QStringLiteral("?!")
                          && form.z_g->caption() == QStringLiteral("?!");
    // During a run at least one of the cells must show something other than ?!, and when idle none
    // may.
    if (allUnset != idle)
        return QStringLiteral("cells %1 %2 %3 with idle=%4")
            .arg(form.z_h->caption(), form.z_t->caption(), form.z_g->caption())
            .arg(idle);

    // The highlight and the screen's last line as the steps leave them.
    const QStringList lines = form.mOut->lines();
    const QString last = lines.isEmpty() ? QString() : lines.back();
    bool lineOk = false;
    bool screenOk = false;
    switch (step) {
    case 0:
        lineOk = yellowLine == 0;
        screenOk = lines.isEmpty() || last == endMessage;
        break;
    case 10: // after line 9, or line 10 when storing the height overflowed
        lineOk = yellowLine == 9 || yellowLine == 10;
        screenOk = last == prompt;
        break;
    case 40: // after line 10, or line 11 when the square root failed
        lineOk = yellowLine == 10 || yellowLine == 11;
        // The size comparison demands something after the prompt, that is, an entered height on
        // the same line.
        screenOk = last.startsWith(prompt) && last.size() > prompt.size();
        break;
    case 70:
        lineOk = yellowLine == 11;
        screenOk = last.startsWith(prompt) && last.size() > prompt.size();
        break;
    case 80:
        lineOk = yellowLine == 12;
        screenOk = last.startsWith(QStringLiteral("Время падения: "))
                   && last.endsWith(QStringLiteral("с"));
        break;
    }
    if (!lineOk)
        return QStringLiteral("line %1 highlighted at NextStep %2").arg(yellowLine).arg(step);
    if (!screenOk)
        return QStringLiteral("screen ends with \"%1\" at NextStep %2").arg(last).arg(step);
    // Only the number of lines is compared, not their wording.
    if (form.Memo1->lineCount() != 13)
        return QStringLiteral("the program text changed");
    return QString();
}

void TestStress::randomActions()
{
    bool seedGiven = false;
    // An unset or unreadable variable leaves seedGiven false, and the fixed default seed is used.
    const unsigned seed =
        unsigned(qEnvironmentVariableIntValue("APPLEFALL_STRESS_SEED", &seedGiven));
    const unsigned usedSeed = seedGiven ? seed : 20261218u;
    const int actions = qEnvironmentVariableIsSet("APPLEFALL_STRESS_ACTIONS")
                            ? qEnvironmentVariableIntValue("APPLEFALL_STRESS_ACTIONS")
                            : 3000;
    // The standard fixes this engine's output but not how uniform_int_distribution maps it, so the
    // same seed may give other actions with another standard library.
    std::mt19937 random(usedSeed);
    const auto pick = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Must exist before the first action, since that one may already open a box. Being declared
    // after the form and the generator, it is destroyed before them.
    RandomResponder responder(random);

    controls::BitBtn *const buttons[] = {form.bbStart, form.bbNext, form.bbStop, form.bbAuto,
                                         form.bbPauseAuto};
    QString last;
    for (int i = 0; i < actions; ++i) {
        QString action;
        // Of ten draws, four click any button, one each ticks, presses a key, types or switches
        // the page, and two favour Next and Stop. Next thus gets 8 + 15 = 23 percent of the
        // actions and Stop 8 + 5 = 13.
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            controls::BitBtn *button = buttons[pick(5)];
            action = QStringLiteral("click ") + button->objectName();
            QTest::mouseClick(button, Qt::LeftButton); // enabled or not
            break;
        }
        case 4: // a tick, as the running timer gives it
            action = QStringLiteral("tick");
            // A stopped timer gives no ticks, so none is invented for it. On the same thread the
            // call is direct, and the handler has finished before the check.
            if (form.Timer1->isActive())
                QMetaObject::invokeMethod(form.Timer1, "timeout");
            break;
        case 5: {
            static const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return,
                                           Qt::Key_Space, Qt::Key_Enter};
            const Qt::Key key = keys[pick(5)];
            // With no focus widget the key goes to the form itself.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
            action = QStringLiteral("key %1 on %2").arg(int(key)).arg(target->objectName());
            QTest::keyClick(target, key);
            break;
        }
        case 6: // typing into the read-only boxes changes nothing
            action = QStringLiteral("typing into the screen");
            typeText(pick(2) ? static_cast<QWidget *>(form.mOut) : form.Memo1,
                     QStringLiteral("x1\b-\u00e9\U0001F34E"));
            break;
        case 7:
            action = QStringLiteral("switch page");
            form.PageControl1->setCurrentIndex(pick(2));
            break;
        default: {
            // Most often Next or Stop, the commands of a run.
            controls::BitBtn *button = pick(4) ? form.bbNext : form.bbStop;
            action = QStringLiteral("click ") + button->objectName();
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        }
        const QString broken = checkInvariants(form);
        // The seed and the action's index let a failure be replayed, and the previous action gives
        // its context. The three texts go into one arg call, so a percent sign in one of them
        // isn't taken for a placeholder.
        QVERIFY2(broken.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, action %2 (%3, after %4): %5")
                                .arg(usedSeed)
                                .arg(i)
                                .arg(action, last, broken)));
        last = action;
    }
    QVERIFY(!QApplication::activeModalWidget());
    qInfo("seed %u: %d actions, %d height dialogs, %d error boxes", usedSeed, actions,
          responder.dialogs, responder.errorBoxes);
    // A very small action count can end before either kind of box appears, and then fails here.
    QVERIFY(responder.dialogs > 0);
    QVERIFY(responder.errorBoxes > 0);
}

APPLEFALL_TEST_MAIN(TestStress)
#include "tst_stress.moc"
