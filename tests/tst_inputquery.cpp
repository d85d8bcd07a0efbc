// The input-query box: its layout, and what each way of closing returns.

#include "baseline.h"
#include "testmain.h"

#include "controls/inputquery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Drives the query box from outside, through child widgets found by object name. One test shows
// the dialog and reads its geometry and pixels; another compares the widths of two dialogs that
// are never shown. The data-driven test calls inputQuery() instead, which returns when the box has
// closed, so the user's part is queued on a timer beforehand and runs while that call waits. The
// prompt is shared, so that expected widths can be measured from the same text.
const QString prompt = QStringLiteral("Введите высоту ветки: ");

} // namespace

class TestInputQuery : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void sizedFromThePrompt();
    void answers_data();
    void answers();
};

void TestInputQuery::layout()
{
    controls::InputQueryDialog dialog(QStringLiteral("Ввод числа"), prompt, QStringLiteral("1"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("Prompt"));
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Edit"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("OK"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("Cancel"));

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ввод числа"));
    QCOMPARE(label->text(), prompt);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QVERIFY(ok->isDefault());
    QCOMPARE(edit->maxLength(), 255);
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize()); // a fixed dialog

    // The prompt at the left, the edit to its right; the buttons below them,
    // at the right, OK before Cancel.
    QVERIFY(label->geometry().right() < edit->geometry().left());
    // Equal, not merely wide enough: a label with spare width would push the edit away from the
    // prompt.
    QCOMPARE(label->fontMetrics().horizontalAdvance(prompt), label->width());
    QVERIFY(ok->geometry().top() > edit->geometry().bottom());
    QVERIFY(ok->geometry().right() < cancel->geometry().left());
    QCOMPARE(cancel->geometry().top(), ok->geometry().top());
    // right() is the last pixel inside the button, so a difference below 16 means a margin of at
    // most 14 pixels.
    QVERIFY(dialog.width() - cancel->geometry().right() < 16);

    // Prompt and typed text stand on one baseline: compare the bottoms of
    // "В" and of "1", neither of which descends.
    // (Unselected and without the caret, so the text shows dark on light.)
    edit->deselect();
    ok->setFocus();
    const QImage image = dialog.grab().toImage();
    const QRect firstLetter(label->x(), label->y(), label->fontMetrics().horizontalAdvance(u'В'),
                            label->height());
    // Three pixels are cut from each side, so that the edit's frame is not taken for the bottom of
    // the digit.
    const QRect typedText(edit->x() + 3, edit->y() + 3,
                          2 * edit->fontMetrics().horizontalAdvance(u'1'), edit->height() - 6);
    const int promptBase = lowestInk(image, firstLetter);
    const int editBase = lowestInk(image, typedText);
    // Guards the comparison below: two searches that both found nothing could otherwise agree.
    QVERIFY(promptBase > 0);
    QCOMPARE(editBase, promptBase);

    // Centred on the screen.
    const QPoint centre = dialog.frameGeometry().center();
    const QPoint screenCentre = dialog.screen()->geometry().center();
    // Integer centres round, so one pixel is allowed for x and y together.
    QVERIFY((centre - screenCentre).manhattanLength() <= 1);
}

void TestInputQuery::sizedFromThePrompt()
{
    const QString longer = prompt + QStringLiteral("в метрах, от земли: ");
    controls::InputQueryDialog shortDialog(QStringLiteral("Ввод числа"), prompt, QString());
    controls::InputQueryDialog longDialog(QStringLiteral("Ввод числа"), longer, QString());
    const QFontMetrics metrics(shortDialog.font());
    // Margins, edit and buttons cancel out in the subtraction, so this holds only if the added
    // text alone widens the dialog.
    QCOMPARE(longDialog.width() - shortDialog.width(),
             metrics.horizontalAdvance(longer) - metrics.horizontalAdvance(prompt));
}

void TestInputQuery::answers_data()
{
    QTest::addColumn<int>("way"); // 0 OK button, 1 Enter, 2 Cancel, 3 Escape, 4 close box
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("value");

    // Blanks at both ends and a decimal comma show a box that trims or parses its text.
    const QString typed = QStringLiteral("  12,5 ");
    QTest::newRow("OK") << 0 << int(controls::InputQueryResult::Ok) << typed;
    QTest::newRow("Enter") << 1 << int(controls::InputQueryResult::Ok) << typed;
    QTest::newRow("Cancel") << 2 << int(controls::InputQueryResult::Cancelled)
                            << QStringLiteral("old");
    QTest::newRow("Escape") << 3 << int(controls::InputQueryResult::Cancelled)
                            << QStringLiteral("old");
    QTest::newRow("close box") << 4 << int(controls::InputQueryResult::Cancelled)
                               << QStringLiteral("old");
}

void TestInputQuery::answers()
{
    QFETCH(int, way);
    QFETCH(int, result);
    QFETCH(QString, value);

    bool allSelected = false;
    // Queued before the blocking call, so it runs in the box's own event loop. The flag is
    // captured by reference and read after the call returns.
    QTimer::singleShot(0, [way, &allSelected] {
        auto *dialog =
            qobject_cast<controls::InputQueryDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit"));
        // Must be read before the test makes its own selection below.
        allSelected = edit->selectedText() == QStringLiteral("old");
        // Typing then replaces the old text even if the box opened without a selection, and that
        // fault shows in allSelected alone.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("  12,5 ")); // typed over the selection
        switch (way) {
        case 0:
            dialog->findChild<QPushButton *>(QStringLiteral("OK"))->click();
            break;
        case 1:
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case 2:
            dialog->findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
            break;
        case 3:
            QTest::keyClick(edit, Qt::Key_Escape);
            break;
        default:
            dialog->close();
            break;
        }
    });
    QString text = QStringLiteral("old");
    QCOMPARE(int(controls::inputQuery(QStringLiteral("Ввод числа"), prompt, text)), result);
    QCOMPARE(text, value); // exactly as typed, blanks kept; unchanged without OK
    // Checked out here because a failed check inside the lambda would leave only the lambda.
    QVERIFY(allSelected);
}

APPLEFALL_TEST_MAIN(TestInputQuery)
#include "tst_inputquery.moc"
