// Whatever a user types or pastes leaves the program responsive and its state
// intact: huge pastes, characters outside the Basic Multilingual Plane,
// control characters, and typing into the read-only boxes.

#include "form1probe.h"
#include "testmain.h"
#include "windowtest.h"

#include "controls/bitbtn.h"
#include "controls/memo.h"
#include "ui/inputxy.h"

#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>

namespace {
const QString prompt = QStringLiteral("Введите высоту ветки: ");
const QString megabyteOfNines(1 << 20, QLatin1Char('9'));
} // namespace

class TestBadInput : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void heightDialogTakes255Characters_data();
    void heightDialogTakes255Characters();
    void strangeCharactersAreNoNumber_data();
    void strangeCharactersAreNoNumber();
    void readOnlyBoxesStayAsTheyAre();
    void xyBoxesTakeAHugePaste();

private:
    // Answers the height dialog with text pasted over its selection, then OK.
    void answerByPasting(const QString &text);
};

void TestBadInput::init()
{
    QVERIFY(openWindow());
}

void TestBadInput::cleanup()
{
    closeWindow();
}

void TestBadInput::answerByPasting(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTimer::singleShot(0, form.get(), [] {
        auto *edit =
            QApplication::activeModalWidget()->findChild<QLineEdit *>(QStringLiteral("Edit"));
        edit->paste();
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

void TestBadInput::heightDialogTakes255Characters_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("typed") << false;
    QTest::newRow("a megabyte pasted") << true;
}

void TestBadInput::heightDialogTakes255Characters()
{
    QFETCH(bool, pasted);
    form->bbStart->click();
    if (pasted)
        answerByPasting(megabyteOfNines);
    else
        driver->answerHeight(ModalDriver::Action::Ok, QString(300, QLatin1Char('9')));
    form->bbNext->click();

    // The edit kept 255 characters: 255 nines, a number near 1e255.
    const QString kept(255, QLatin1Char('9'));
    QCOMPARE(form->mOut->lines(), QStringList{prompt + kept});
    QCOMPARE(form->z_h->caption(), QStringLiteral("1E255"));
    QCOMPARE(Form1Probe(*form).nextStep(), 40);
    form->bbNext->click();
    QCOMPARE(form->z_t->caption(), QStringLiteral("1.42857142857142851E0127"));

    // The long echo wraps over many rows; the screen keeps its end in view.
    form->bbNext->click();
    form->bbNext->click();
    QCOMPARE(form->mOut->lines().back(), QStringLiteral("Программа закончена..."));
    const QScrollBar *bar = form->mOut->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestBadInput::strangeCharactersAreNoNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("outside the BMP") << QStringLiteral("\U0001F34E");
    QTest::newRow("digit and apple") << QStringLiteral("5\U0001F34E");
    QTest::newRow("control characters") << QStringLiteral("5\u0001\u0007");
    QTest::newRow("lone surrogate") << QString(QChar(0xD83C));
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0665");
    QTest::newRow("fullwidth digits") << QStringLiteral("\uFF15");
    QTest::newRow("non-breaking space") << QStringLiteral("5\u00A0");
    QTest::newRow("NUL") << QString(QChar(0)) + QStringLiteral("5");
}

void TestBadInput::strangeCharactersAreNoNumber()
{
    QFETCH(QString, text);
    form->bbStart->click();
    answerByPasting(text);
    driver->answerHeight(ModalDriver::Action::Ok, QStringLiteral("5"));
    form->bbNext->click();

    // Not a number: the dialog came back with the text, and the run went on.
    QCOMPARE(driver->heightTexts().size(), 1);
    QCOMPARE(driver->heightTexts().front().size(), text.size());
    QCOMPARE(form->z_h->caption(), QStringLiteral("5"));
    QCOMPARE(form->mOut->lines(), QStringList{prompt + QStringLiteral("5")});
}

void TestBadInput::readOnlyBoxesStayAsTheyAre()
{
    form->bbStart->click();
    for (controls::Memo *box : {form->mOut, form->Memo1}) {
        const QString before = box->toPlainText();
        QGuiApplication::clipboard()->setText(megabyteOfNines);
        box->setFocus();
        box->paste();
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->toPlainText(), before);
    }
    // The run goes on as before.
    QCOMPARE(Form1Probe(*form).nextStep(), 10);
    QCOMPARE(form->Memo1->lineCount(), 13);
}

void TestBadInput::xyBoxesTakeAHugePaste()
{
    TFormInputXY dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QGuiApplication::clipboard()->setText(megabyteOfNines);
    dialog.Edit1->paste();
    QGuiApplication::clipboard()->setText(QStringLiteral("-\U0001F34E"));
    dialog.Edit2->paste();
    dialog.BitBtn1->click(); // both boxes hold text: the dialog closes
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.x, 0); // beyond the 32-bit range
    QCOMPARE(dialog.y, 0);
}

APPLEFALL_TEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
