/*
 * Tests how exceptions reach the user as a modal error box: the message's closing full stop, the
 * title made from the program's path, and a box whose one button is a plain OK. The two text
 * functions are compared directly, row by row. The box tests queue answerNextBox() first and then
 * raise an exception, because showing the box blocks until it is answered. The queued callback
 * runs in the box's own event loop, copies what it shows into a SeenBox and clicks OK, after which
 * the test goes on to compare the record.
 */
#include "app/errorbox.h"
#include "numbers/checkedfloat.h"
#include "testmain.h"

#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>

#include <stdexcept>

class TestErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void fullStop_data();
    void fullStop();
    void title_data();
    void title();
    void exceptionInHandler_data();
    void exceptionInHandler();
    void okWithoutPicture_data();
    void okWithoutPicture();
};

namespace {

// A widget whose key handler fails: an exception that escapes an event handler
// rather than a signal.
class FailingKeyWidget : public QWidget
{
protected:
    void keyPressEvent(QKeyEvent *) override { throw numbers::EZeroDivide(); }
};

// What the box showed, copied out because the box is closed by the time the test compares. The
// defaults differ from what a real box gives, so a record left unfilled fails the comparisons;
// okPicture is the exception, its default being the wanted value.
struct SeenBox
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool okPicture = false;
    bool modal = false;
    QWidget *owner = nullptr;
};

// Answers the next error box from the event loop and records what it showed.
void answerNextBox(SeenBox &seen)
{
    // Call this before the code that opens the box, and keep the record alive until the box is
    // answered, since the callback holds it by reference.
    QTimer::singleShot(0, [&seen] {
        // The cast gives null both with no modal widget and with one that is not a message box;
        // either way the callback queues itself again.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(seen); // not open yet
            return;
        }
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.modal = box->windowModality() == Qt::ApplicationModal;
        seen.owner = box->parentWidget();
        // The ampersand marks a keyboard shortcut and may be in the text, so it is removed before
        // the label is compared.
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text().remove(QLatin1Char('&'));
        seen.okPicture = !box->button(QMessageBox::Ok)->icon().isNull();
        box->button(QMessageBox::Ok)->click();
    });
}

// A style that gives the standard dialog buttons their pictures, as some
// desktops' styles do.
class ButtonPicturesStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

void TestErrorBox::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // The rows lie on both sides of '.', U+002E. Blank, '!', ',', '-' and '.' itself are at or
    // below it and get no full stop; '/', just above at U+002F, the digit, '?' and the letters get
    // one.
    QTest::newRow("letter") << QStringLiteral("Invalid floating point operation")
                            << QStringLiteral("Invalid floating point operation.");
    QTest::newRow("full stop") << QStringLiteral("Done.") << QStringLiteral("Done.");
    QTest::newRow("question mark") << QStringLiteral("Why?") << QStringLiteral("Why?.");
    QTest::newRow("exclamation") << QStringLiteral("Stop!") << QStringLiteral("Stop!");
    QTest::newRow("comma") << QStringLiteral("a,") << QStringLiteral("a,");
    QTest::newRow("hyphen") << QStringLiteral("a-") << QStringLiteral("a-");
    QTest::newRow("slash") << QStringLiteral("a/") << QStringLiteral("a/.");
    QTest::newRow("digit") << QStringLiteral("Error 42") << QStringLiteral("Error 42.");
    QTest::newRow("blank") << QStringLiteral("a ") << QStringLiteral("a ");
    QTest::newRow("cyrillic") << QStringLiteral("Ошибка") << QStringLiteral("Ошибка.");
    QTest::newRow("empty") << QString() << QString();
}

void TestErrorBox::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(app::messageWithFullStop(message), shown);
}

void TestErrorBox::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    // The title is the file name up to its first dot, with the first letter as it was and the rest
    // in lower case: "My.Demo.exe" gives "My", and ".hidden" gives nothing.
    QTest::newRow("plain") << QStringLiteral("/usr/bin/applefall") << QStringLiteral("applefall");
    QTest::newRow("windows exe") << QStringLiteral("C:/Program Files/APPLEFALL.EXE")
                                 << QStringLiteral("Applefall");
    QTest::newRow("first kept") << QStringLiteral("/opt/AppleFall") << QStringLiteral("Applefall");
    QTest::newRow("first dot") << QStringLiteral("/x/My.Demo.exe") << QStringLiteral("My");
    QTest::newRow("leading dot") << QStringLiteral("/x/.hidden") << QString();
    QTest::newRow("one letter") << QStringLiteral("a.out") << QStringLiteral("a");
    QTest::newRow("cyrillic") << QStringLiteral("/x/ЯБЛОКО.exe") << QStringLiteral("Яблоко");
}

void TestErrorBox::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(app::titleFromFileName(path), title);
}

void TestErrorBox::exceptionInHandler_data()
{
    QTest::addColumn<bool>("fromKey");
    QTest::addColumn<QString>("text");
    QTest::newRow("button handler") << false << QStringLiteral("Floating point overflow.");
    QTest::newRow("key handler") << true << QStringLiteral("Floating point division by zero.");
}

void TestErrorBox::exceptionInHandler()
{
    QFETCH(bool, fromKey);
    QFETCH(QString, text);

    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Go"), &window);
    auto *keys = new FailingKeyWidget;
    keys->setParent(&window);
    keys->setFocusPolicy(Qt::StrongFocus);
    int calls = 0;
    // Only the button's handler is wrapped in reportingErrors(); the key widget's exception leaves
    // its handler with no such wrapper around it.
    QObject::connect(button, &QPushButton::clicked, &window, app::reportingErrors([&calls] {
                         ++calls;
                         throw numbers::EOverflow();
                     }));
    window.show();

    for (int round = 1; round <= 2; ++round) { // the program goes on after the box
        // No window manager gives the activation back after a box here.
        window.activateWindow();
        // The box is expected to be owned by the active window, so the activation must have
        // arrived before the exception is raised.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        keys->setFocus();
        SeenBox seen;
        answerNextBox(seen);
        // Both calls return only after the box has been answered, so the record is complete when
        // the comparisons start.
        if (fromKey)
            QTest::keyClick(keys, Qt::Key_A);
        else
            button->click();
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.title, QStringLiteral("tst_errorbox"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(seen.modal);
        QCOMPARE(seen.owner, &window); // owned by the active window
    }
    // One click per round makes 2; the key rounds never touch the button.
    QCOMPARE(calls, fromKey ? 0 : 2);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestErrorBox::okWithoutPicture_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("picturesAsked");
    // The rows depend on the styles this Qt installation offers; the extra one below wraps Fusion
    // to ask for pictures.
    for (const QString &key : QStyleFactory::keys())
        QTest::newRow(qPrintable(key)) << key << false;
    QTest::newRow("buttons with pictures") << QStringLiteral("Fusion") << true;
}

// The box's one button is a plain "OK", whatever the style would give it.
void TestErrorBox::okWithoutPicture()
{
    QFETCH(QString, style);
    QFETCH(bool, picturesAsked);

    // Kept by name, not by pointer, because setStyle() deletes the style it replaces.
    const QString original = QApplication::style()->name();
    QStyle *chosen = QStyleFactory::create(style);
    QVERIFY(chosen);
    // The proxy takes ownership of the style it wraps.
    if (picturesAsked)
        chosen = new ButtonPicturesStyle(chosen);
    QApplication::setStyle(chosen); // the application owns it
    // Makes sure the style really asks for pictures; otherwise a plain OK would prove nothing.
    if (picturesAsked)
        QVERIFY(chosen->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons));

    QWidget window;
    window.show();
    window.activateWindow();
    // Stored and verified only after the style is restored: a failing QVERIFY returns at once and
    // would leave this row's style to the next one.
    const bool active = QTest::qWaitForWindowActive(&window);
    SeenBox seen;
    if (active) {
        answerNextBox(seen);
        try {
            // Thrown and caught on the spot because reportCurrentException() needs an exception
            // being handled.
            throw numbers::EInvalidOp();
        } catch (...) {
            app::reportCurrentException();
        }
    }
    QApplication::setStyle(original);
    QVERIFY(active);
    // Also proves that a box was seen, as an unfilled record has no buttons; the picture check
    // below relies on that.
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(!seen.okPicture);
}

APPLEFALL_TEST_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
