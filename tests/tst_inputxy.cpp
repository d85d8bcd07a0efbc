/*
 * Checks the coordinate dialog from its constructed state to its closing, mostly on a real shown
 * window with simulated keys and clicks. Text reaches the boxes in two ways: key events pass the
 * dialog's filter, which refuses characters with a beep, while setText() bypasses it as pasting
 * does. Closing then turns the texts into x and y and is refused while a box is empty. Showing the
 * dialog clears boxes and numbers, so tests that need content fill it in after showing. The
 * drawing tests render the button or grab the window and judge single pixels by colour.
 */
#include "baseline.h"
#include "controls/bitbtn.h"
#include "desktop/announcer.h"
#include "testmain.h"
#include "ui/inputxy.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <tuple>

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. A new column must be added there and fetched in the test under the same name and type.
class TestInputXY : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void tabOrder();
    void checkMark_data();
    void checkMark();
    void okButton_data();
    void okButton();
    void keyFilter_data();
    void keyFilter();
    void typedText_data();
    void typedText();
    void closeQuery_data();
    void closeQuery();
    void modal();
    void boxesReadByTheirLetters();
    void refusalIsSpoken_data();
    void refusalIsSpoken();
    void everyShowingStartsEmpty();
    void placement_data();
    void placement();
    void editsShareTheLabelsBaseline();
    void okMarkSmoothOnTheButton();
};

namespace {

// A shown dialog that counts its beeps.
struct ShownDialog
{
    // The beeper is set before show(), so a beep during the showing counts too. It captures this,
    // so the object has to stay where it was built.
    explicit ShownDialog(QWidget *parent = nullptr)
        : dialog(parent)
    {
        dialog.setBeeper([this] { ++beeps; });
        dialog.show();
    }

    TFormInputXY dialog;
    int beeps = 0;
};

// Lists each distinct colour once, in numeric order. The search is linear, which suits small
// glyphs with few colours.
QList<QRgb> coloursOf(const QImage &image)
{
    QList<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            if (!colours.contains(colour))
                colours << colour;
        }
    }
    std::sort(colours.begin(), colours.end());
    return colours;
}

// Opaque magenta. Masked with 0x00ffffff it becomes 0x00ff00ff, the same colour with alpha 0.
constexpr QRgb magenta = 0xffff00ffu;

// The margin of 40 takes in the solid mark and its stronger edge pixels: (0, 128, 0) and (120,
// 184, 120) pass, while greys, whose channels are equal, do not.
bool isGreen(const QColor &colour)
{
    return colour.green() > colour.red() + 40 && colour.green() > colour.blue() + 40;
}

// A band around (0, 128, 0), narrow enough to leave out edge pixels mixed with a light face.
bool isDarkGreen(const QColor &colour)
{
    return colour.green() >= 96 && colour.green() <= 160 && colour.red() < 48 && colour.blue() < 48;
}

// The smallest rectangle holding every green pixel, empty if there is none.
QRect greenBounds(const QImage &image)
{
    // Starts as a null rectangle, and uniting that with a one-pixel rectangle gives just the
    // pixel. With no green it stays equal to QRect(), which okButton() compares against.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isGreen(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

void TestInputXY::window()
{
    // With an owner given, a plain widget would become a child inside it; the dialog must still be
    // a window of its own.
    QWidget owner;
    TFormInputXY dialog(&owner);

    QVERIFY(dialog.isWindow());
    QCOMPARE(dialog.objectName(), QStringLiteral("FormInputXY"));
    // The escape is the Cyrillic letter, which looks just like a Latin x in the source.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Введите \u0445 и y:"));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(dialog.minimumSize(), QSize(325, 96));
    QCOMPARE(dialog.maximumSize(), QSize(325, 96));

    const Qt::WindowFlags flags = dialog.windowFlags();
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    QCOMPARE(dialog.backgroundRole(), QPalette::Button);
    QCOMPARE(dialog.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(dialog.font().pixelSize(), 11);
    // These are data members of the dialog, and they hide QWidget's functions x() and y().
    QCOMPARE(dialog.x, 0);
    QCOMPARE(dialog.y, 0);
}

void TestInputXY::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontPixels");

    // The second row repeats the first 43 pixels lower: the labels go from 11 to 54, the edits
    // from 8 to 51. The button spans both rows, from 8 to 89, one pixel past the lower edit's end
    // at 88.
    QTest::newRow("Label1") << QStringLiteral("Label1") << QByteArray("QLabel")
                            << QRect(10, 11, 22, 29) << QStringLiteral("X:") << 24;
    QTest::newRow("Label2") << QStringLiteral("Label2") << QByteArray("QLabel")
                            << QRect(10, 54, 22, 29) << QStringLiteral("Y:") << 24;
    QTest::newRow("Edit1") << QStringLiteral("Edit1") << QByteArray("QLineEdit")
                           << QRect(38, 8, 189, 37) << QString() << 24;
    QTest::newRow("Edit2") << QStringLiteral("Edit2") << QByteArray("QLineEdit")
                           << QRect(38, 51, 189, 37) << QString() << 24;
    QTest::newRow("BitBtn1") << QStringLiteral("BitBtn1") << QByteArray("controls::BitBtn")
                             << QRect(242, 8, 73, 81) << QStringLiteral("OK") << 11;
}

void TestInputXY::controls()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, fontPixels);

    TFormInputXY dialog;
    const QList<QWidget *> members{dialog.Label1, dialog.Label2, dialog.Edit1, dialog.Edit2,
                                   dialog.BitBtn1};
    // Searching the public members, not the dialog's children, also proves that each pointer leads
    // to the widget bearing its name.
    const auto member = std::find_if(members.begin(), members.end(),
                                     [&](QWidget *widget) { return widget->objectName() == name; });
    QVERIFY(member != members.end());
    QWidget *control = *member;

    QCOMPARE(control->parentWidget(), &dialog);
    // className() gives the exact class, so a subclass with its own Q_OBJECT would fail here.
    QCOMPARE(QByteArray(control->metaObject()->className()), kind);
    QCOMPARE(control->geometry(), geometry);
    // Read as a property because the three widget classes share no common text() function.
    QCOMPARE(control->property("text").toString(), text);
    QCOMPARE(control->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(control->font().pixelSize(), fontPixels);
    QVERIFY(!control->font().bold());
}

void TestInputXY::tabOrder()
{
    TFormInputXY dialog;
    QList<QWidget *> order;
    QWidget *widget = dialog.Edit1;
    // Walks the circular focus chain once round. The inner loop passes over widgets that Tab does
    // not stop at, such as the labels; the limit of 10 ends the walk if the chain never comes back
    // to Edit1.
    do {
        order << widget;
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus));
    } while (widget != dialog.Edit1 && order.size() < 10);
    QCOMPARE(order, (QList<QWidget *>{dialog.Edit1, dialog.Edit2, dialog.BitBtn1}));
}

void TestInputXY::checkMark_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QRgb>("mark"); // the colour where the mark is solid

    // The side is 18 logical pixels times the ratio, so 1.5 gives 27. Disabled rows expect mid
    // grey in place of green.
    QTest::newRow("1x") << 1.0 << true << 18 << 0xff008000u;
    QTest::newRow("1x disabled") << 1.0 << false << 18 << 0xff808080u;
    QTest::newRow("1.5x") << 1.5 << true << 27 << 0xff008000u;
    QTest::newRow("2x") << 2.0 << true << 36 << 0xff008000u;
    QTest::newRow("2x disabled") << 2.0 << false << 36 << 0xff808080u;
}

void TestInputXY::checkMark()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, enabled);
    QFETCH(int, pixels);
    QFETCH(QRgb, mark);

    // Called without a dialog: the glyph depends on the ratio and the enabled state passed in.
    const QImage glyph = TFormInputXY::checkMarkGlyph(ratio, enabled);
    QCOMPARE(glyph.size(), QSize(pixels, pixels));
    QCOMPARE(glyph.devicePixelRatio(), ratio);
    // The bottom-left pixel names the transparent colour, and is transparent.
    QCOMPARE(glyph.pixel(0, glyph.height() - 1), magenta & 0x00ffffffu);

    // Solid where the mark is, smoothed at its edge by partly covered pixels
    // of its own colours, never blended with the transparent colour.
    QVERIFY(coloursOf(glyph).contains(mark));
    // Counts the partly covered pixels, those with alpha above 0 and below 255.
    int smoothed = 0;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QRgb pixel = glyph.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                // Fully transparent pixels must still carry magenta's colour. An image with
                // premultiplied alpha could not hold that, since its colour channels are 0 where
                // alpha is 0.
                QCOMPARE(pixel, magenta & 0x00ffffffu);
                continue;
            }
            // Only the hue is checked, as the strength of an edge pixel lies in its alpha. Red or
            // blue in an enabled glyph would mean that magenta had leaked into the edge.
            if (enabled)
                QVERIFY(qRed(pixel) == 0 && qBlue(pixel) == 0); // green, no magenta in it
            else
                QVERIFY(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
            smoothed += qAlpha(pixel) < 255 ? 1 : 0;
        }
    }
    // More than one softened pixel per row on average, so above 18 at 1x and above 36 at 2x.
    QVERIFY(smoothed > pixels);
}

void TestInputXY::okButton_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

void TestInputXY::okButton()
{
    QFETCH(qreal, ratio);
    TFormInputXY dialog;
    controls::BitBtn *button = dialog.BitBtn1;
    QVERIFY(button->isDefault());
    // In logical pixels, so the glyph takes the same room on the button whatever the density of
    // its image.
    QCOMPARE(button->glyph().deviceIndependentSize(), QSizeF(18, 18));

    // The button as the screen shows it, at this density.
    const auto shown = [button, ratio] {
        // The image is allocated in device pixels: the 73 x 81 button needs 146 x 162 at 2x.
        // Setting the ratio before rendering makes the painter scale to fill it.
        QImage image(button->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        button->render(&image);
        return image;
    };
    const QImage enabled = shown();
    const QRect mark = greenBounds(enabled);
    // Both limits grow with the ratio because the bounds are in device pixels. The upper one shows
    // a glyph drawn too large, the one below it a mark that is cut off or shrunken.
    QVERIFY2(mark.width() <= 18 * ratio && mark.height() <= 18 * ratio, qPrintable(describe(mark)));
    QVERIFY2(mark.width() >= 9 * ratio && mark.height() >= 6 * ratio, qPrintable(describe(mark)));
    QVERIFY(mark.right() < enabled.width() / 2); // left of the caption
    // Dark green where the stroke is solid.
    int solid = 0;
    for (int y = mark.top(); y <= mark.bottom(); ++y)
        for (int x = mark.left(); x <= mark.right(); ++x)
            solid += isDarkGreen(enabled.pixelColor(x, y)) ? 1 : 0;
    // An area, hence the squared ratio: 10 solid pixels at 1x, 40 at 2x.
    QVERIFY2(solid >= 10 * ratio * ratio, qPrintable(QString::number(solid)));

    // A tick: the long stroke rises to the top right, the short one starts
    // lower at the left, and they meet at the bottom left of the centre.
    const int quarter = mark.height() / 4;
    // The corners are parts of the mark's own bounds. For a mark of 12 x 10 this one is 4 wide and
    // 2 high, and it must hold no green, while the right one must hold some.
    const QRect topLeft(mark.left(), mark.top(), mark.width() / 3, quarter);
    const QRect topRight(mark.center().x() + 1, mark.top(), mark.width() / 2, quarter);
    QCOMPARE(greenBounds(enabled.copy(topLeft)), QRect());
    QVERIFY(!greenBounds(enabled.copy(topRight)).isEmpty());
    const QRect bottomRow(mark.left(), mark.bottom(), mark.width(), 1);
    // copy() makes the row's left end 0, so the result is relative to the mark and is compared
    // with half its width, not with a position on the button.
    QVERIFY(greenBounds(enabled.copy(bottomRow)).right() < mark.width() / 2);

    // Disabled, the mark is grey.
    button->setEnabled(false);
    // Rendered anew after disabling. Grey has equal channels, so isGreen() finds nothing and the
    // bounds stay null.
    QCOMPARE(greenBounds(shown()), QRect());
}

void TestInputXY::keyFilter_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("otherBox");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("beeps");

    // The defaults describe the common case: first box, no modifier, other box empty. A row that
    // fills the other box has to spell out the modifiers and the box as well, since they come
    // before it.
    auto row = [](const char *name, const QString &before, int start, int length, int key,
                  const QString &keyText, const QString &after, int cursor, int beeps,
                  int modifiers = Qt::NoModifier, int box = 1, const QString &other = {}) {
        QTest::newRow(name) << box << before << start << length << other << key << keyText
                            << modifiers << after << cursor << beeps;
    };
    const QString minus = QStringLiteral("-");
    const QString twelve = QStringLiteral("12");
    const QString minusTwelve = QStringLiteral("-12");

    row("digit", twelve, 2, 0, Qt::Key_3, QStringLiteral("3"), QStringLiteral("123"), 3, 0);
    row("digit inside", twelve, 1, 0, Qt::Key_0, QStringLiteral("0"), QStringLiteral("102"), 2, 0);
    row("minus first", twelve, 0, 0, Qt::Key_Minus, minus, minusTwelve, 1, 0);
    row("minus into empty", QString(), 0, 0, Qt::Key_Minus, minus, minus, 1, 0);
    // A minus is taken only where it would become the first character. Here the cursor stands at
    // 1, so the text stays and one beep is expected.
    row("minus inside", twelve, 1, 0, Qt::Key_Minus, minus, twelve, 1, 1);
    row("minus at end", twelve, 2, 0, Qt::Key_Minus, minus, twelve, 2, 1);
    row("minus over all", twelve, 0, 2, Qt::Key_Minus, minus, minus, 1, 0);
    // The selection begins at 1, so the minus would not come first. A refused key must leave the
    // selected text in place, not delete it.
    row("minus over later part", twelve, 1, 1, Qt::Key_Minus, minus, twelve, 2, 1);
    row("second minus first", minusTwelve, 0, 0, Qt::Key_Minus, minus, minusTwelve, 0, 1);
    // Refused although it would replace the very minus that is there: the text before the key
    // counts, not the text that would result.
    row("second minus over first", minusTwelve, 0, 1, Qt::Key_Minus, minus, minusTwelve, 1, 1);
    // The other box holds a minus of its own, which must not count against this one.
    row("minus in box 2", QStringLiteral("7"), 0, 0, Qt::Key_Minus, minus, QStringLiteral("-7"), 1,
        0, Qt::NoModifier, 2, QStringLiteral("-5"));
    row("minus in box 2 after its minus", QStringLiteral("-7"), 0, 0, Qt::Key_Minus, minus,
        QStringLiteral("-7"), 0, 1, Qt::NoModifier, 2, QStringLiteral("5"));
    row("letter", twelve, 2, 0, Qt::Key_A, QStringLiteral("a"), twelve, 2, 1);
    row("space", twelve, 2, 0, Qt::Key_Space, QStringLiteral(" "), twelve, 2, 1);
    row("plus", twelve, 0, 0, Qt::Key_Plus, QStringLiteral("+"), twelve, 0, 1);
    row("latin-1 letter", twelve, 2, 0, Qt::Key_Eacute, QStringLiteral("\u00e9"), twelve, 2, 1);
    row("cyrillic letter", twelve, 2, 0, 0x0416, QStringLiteral("\u0436"), twelve, 2, 1);
    // Unicode classes this as a decimal digit, so a filter built on QChar::isDigit() would let it
    // in. Accepted digits are 0 to 9.
    row("arabic-indic digit", twelve, 2, 0, 0x0661, QStringLiteral("\u0661"), twelve, 2, 1);
    row("superscript digit", twelve, 2, 0, Qt::Key_twosuperior, QStringLiteral("\u00b2"), twelve, 2,
        1);
    // One character but two UTF-16 units, and still a single beep.
    row("astral character", twelve, 2, 0, Qt::Key_unknown, QStringLiteral("\U0001F34E"), twelve, 2,
        1);
    // Key text is taken or refused as a whole; the valid 1 does not slip in ahead of the letter.
    row("two characters at once", twelve, 2, 0, Qt::Key_1, QStringLiteral("1a"), twelve, 2, 1);
    // Arrives as character 1 and is refused like a letter, so the shortcut for selecting all is
    // not available in the boxes.
    row("ctrl+a code", twelve, 2, 0, Qt::Key_A, QStringLiteral("\x01"), twelve, 2, 1,
        Qt::ControlModifier);
    row("backspace", twelve, 2, 0, Qt::Key_Backspace, QStringLiteral("\b"), QStringLiteral("1"), 1,
        0);
    // Enter passes the filter without a beep. The dialog stays open because the other box is
    // empty.
    row("enter", twelve, 1, 0, Qt::Key_Return, QStringLiteral("\r"), twelve, 1, 0);
    row("keypad enter", twelve, 1, 0, Qt::Key_Enter, QStringLiteral("\r"), twelve, 1, 0,
        Qt::KeypadModifier);
    // Its text is character 127, as for Ctrl+Backspace below, yet this key must work, so the text
    // alone cannot decide.
    row("delete", twelve, 0, 0, Qt::Key_Delete, QStringLiteral("\x7f"), QStringLiteral("2"), 0, 0);
    // Keys without text are no characters and pass on to the edit.
    row("left arrow", twelve, 2, 0, Qt::Key_Left, QString(), twelve, 1, 0);
    row("tab", twelve, 2, 0, Qt::Key_Tab, QStringLiteral("\t"), twelve, 2, 0);
    // Escape, Ctrl+Backspace and Ctrl+Enter are the characters 27, 127 and 10:
    // rejected like any other, and nothing closes the dialog.
    const QString five = QStringLiteral("5");
    row("escape", twelve, 2, 0, Qt::Key_Escape, QStringLiteral("\x1b"), twelve, 2, 1);
    row("escape, other box filled", twelve, 2, 0, Qt::Key_Escape, QStringLiteral("\x1b"), twelve, 2,
        1, Qt::NoModifier, 1, five);
    row("ctrl+backspace", twelve, 2, 0, Qt::Key_Backspace, QStringLiteral("\b"), twelve, 2, 1,
        Qt::ControlModifier);
    row("ctrl+enter, other box filled", twelve, 1, 0, Qt::Key_Return, QStringLiteral("\r"), twelve,
        1, 1, Qt::ControlModifier, 1, five);
    row("ctrl+keypad enter, other box filled", twelve, 1, 0, Qt::Key_Enter, QStringLiteral("\r"),
        twelve, 1, 1, Qt::ControlModifier | Qt::KeypadModifier, 2, five);
}

void TestInputXY::keyFilter()
{
    QFETCH(int, box);
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, otherBox);
    QFETCH(int, key);
    QFETCH(QString, keyText);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    QFETCH(int, beeps);

    // Shown before the boxes are filled, because showing empties them.
    ShownDialog shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.dialog));
    QLineEdit *edit = box == 1 ? shown.dialog.Edit1 : shown.dialog.Edit2;
    QLineEdit *other = box == 1 ? shown.dialog.Edit2 : shown.dialog.Edit1;
    // Unless a row fills it, the other box is empty, so that Enter cannot
    // close the dialog.
    other->setText(otherBox);
    edit->setText(before);
    // setSelection() leaves the cursor at the selection's end. That is why a refused key over one
    // character from 1 expects the cursor at 2.
    if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(selectionStart);

    // Key and text are sent as a pair chosen by the row. keyClick() would derive the text from the
    // key and could not produce many of these combinations.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), keyText,
                        Qt::KeyboardModifiers(modifiers));

    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), cursor);
    QCOMPARE(shown.beeps, beeps);
    QCOMPARE(other->text(), otherBox);
    // Matters most in the rows with both boxes filled, where a key that got through to the dialog
    // could close it.
    QVERIFY(shown.dialog.isVisible());
}

void TestInputXY::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    QTest::newRow("minus inside") << QStringLiteral("1-2") << QStringLiteral("12") << 1;
    QTest::newRow("leading minus") << QStringLiteral("-12") << QStringLiteral("-12") << 0;
    QTest::newRow("two leading minuses") << QStringLiteral("--1") << QStringLiteral("-1") << 1;
    // The second minus is dropped and typing goes on after it. The zero stays, as the filter
    // judges characters, not the number.
    QTest::newRow("minus, digits, minus") << QStringLiteral("-0-9") << QStringLiteral("-09") << 1;
    // Both letters and the space are refused one by one, which makes three beeps.
    QTest::newRow("letters and spaces") << QStringLiteral("a1 b2") << QStringLiteral("12") << 3;
    QTest::newRow("every digit") << QStringLiteral("0123456789") << QStringLiteral("0123456789")
                                 << 0;
}

void TestInputXY::typedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    ShownDialog shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.dialog));
    // Sends one key event per character, so each is judged against the text left by those before
    // it.
    QTest::keyClicks(shown.dialog.Edit1, typed);
    QCOMPARE(shown.dialog.Edit1->text(), text);
    QCOMPARE(shown.beeps, beeps);
}

void TestInputXY::closeQuery_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("result");
    QTest::addColumn<qint32>("x");
    QTest::addColumn<qint32>("y");

    const QString ok = QStringLiteral("OK");
    const QString enter = QStringLiteral("Enter");
    const QString escape = QStringLiteral("Escape");
    const QString closeBox = QStringLiteral("close");
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    constexpr qint32 intMin = std::numeric_limits<qint32>::min();

    QTest::newRow("both empty, OK") << QString() << QString() << ok << false << 0 << 0 << 0;
    // A refused closing still converts: x becomes 12 from the filled box, and the empty one gives
    // 0.
    QTest::newRow("second empty, OK")
        << QStringLiteral("12") << QString() << ok << false << 0 << 12 << 0;
    QTest::newRow("first empty, close box")
        << QString() << QStringLiteral("-7") << closeBox << false << 0 << 0 << -7;
    QTest::newRow("second empty, Enter")
        << QStringLiteral("3") << QString() << enter << false << 0 << 3 << 0;
    // Escape tries no closing, so x and y keep their values.
    QTest::newRow("first empty, Escape")
        << QString() << QStringLiteral("4") << escape << false << 0 << 0 << 0;
    QTest::newRow("both, OK") << QStringLiteral("12") << QStringLiteral("-7") << ok << true
                              << accepted << 12 << -7;
    QTest::newRow("both, Enter") << QStringLiteral("5") << QStringLiteral("6") << enter << true
                                 << accepted << 5 << 6;
    // The close box obeys the same rule about empty boxes and also stores the numbers, but its
    // result is Rejected. Callers cannot tell from x and y how the dialog was closed.
    QTest::newRow("both, close box")
        << QStringLiteral("5") << QStringLiteral("6") << closeBox << true << rejected << 5 << 6;
    // There is no Cancel button: Escape closes nothing.
    QTest::newRow("both, Escape") << QStringLiteral("5") << QStringLiteral("6") << escape << false
                                  << 0 << 0 << 0;
    // Text that is not a number gives 0 and does not hold up the closing; only emptiness does.
    QTest::newRow("pasted junk") << QStringLiteral("1-2") << QStringLiteral("-") << ok << true
                                 << accepted << 0 << 0;
    // 2147483648 is one above the largest 32-bit value and gives 0, without wrapping or clamping.
    // -2147483648 just fits and is kept.
    QTest::newRow("range") << QStringLiteral("2147483648") << QStringLiteral("-2147483648") << ok
                           << true << accepted << 0 << intMin;
    // A leading blank is skipped, so the first gives 5; a trailing one spoils the number, so the
    // second gives 0.
    QTest::newRow("spaces") << QStringLiteral(" 5") << QStringLiteral("5 ") << ok << true
                            << accepted << 5 << 0;
    // Both prefixes mean hexadecimal, and a sign may stand before them: 16 and -16.
    QTest::newRow("pasted hex") << QStringLiteral("$10") << QStringLiteral("-0x10") << ok << true
                                << accepted << 16 << -16;
}

void TestInputXY::closeQuery()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, route);
    QFETCH(bool, closes);
    QFETCH(int, result);
    QFETCH(qint32, x);
    QFETCH(qint32, y);

    ShownDialog shown;
    TFormInputXY &dialog = shown.dialog;
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Tells a refused closing from a completed one: finished must come once when the dialog closes
    // and not at all when it stays.
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Set, not typed: like pasted text, it passes no key filter.
    dialog.Edit1->setText(first);
    dialog.Edit2->setText(second);

    // Escape goes to the button, not to an edit, whose filter would beep and spoil the count of 0
    // below. Enter goes to an edit and has to reach the default button from there.
    if (route == QStringLiteral("OK"))
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    else if (route == QStringLiteral("Enter"))
        QTest::keyClick(dialog.Edit2, Qt::Key_Return);
    else if (route == QStringLiteral("Escape"))
        QTest::keyClick(dialog.BitBtn1, Qt::Key_Escape);
    else
        dialog.close();

    QCOMPARE(dialog.isVisible(), !closes);
    QCOMPARE(finished.count(), closes ? 1 : 0);
    // A dialog that stayed open has no result yet, so the column is not read for those rows.
    if (closes)
        QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.x, x);
    QCOMPARE(dialog.y, y);
    // Being refused for an empty box makes no sound; beeps belong to the key filter.
    QCOMPARE(shown.beeps, 0);
}

void TestInputXY::modal()
{
    TFormInputXY dialog;
    int beeps = 0;
    dialog.setBeeper([&] { ++beeps; });
    bool openAfterRefusal = false;
    qint32 xAfterRefusal = 0;

    // Runs inside exec(), with the dialog as context so that it cannot fire after the dialog is
    // gone. The second minus is refused, leaving -12, and OK is refused while Edit2 is empty.
    // Enter then closes with both filled. The last resort names QDialog::done() explicitly, which
    // passes by an override in the dialog.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.Edit1, QStringLiteral("-1-2"));
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        // Noted here and checked after exec(), because the later input changes both values.
        openAfterRefusal = dialog.isVisible();
        xAfterRefusal = dialog.x;
        QTest::keyClicks(dialog.Edit2, QStringLiteral("34"));
        QTest::keyClick(dialog.Edit2, Qt::Key_Return);
        // Never leave the test waiting in exec() should the dialog stay open.
        if (dialog.isVisible())
            dialog.QDialog::done(QDialog::Rejected);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));

    QVERIFY(openAfterRefusal);
    QCOMPARE(xAfterRefusal, -12);
    QCOMPARE(dialog.x, -12);
    QCOMPARE(dialog.y, 34);
    // The one beep is for the second minus; the refused OK adds none.
    QCOMPARE(beeps, 1);
}

void TestInputXY::boxesReadByTheirLetters()
{
    // A screen reader names each box by its letter, the colon left out, and
    // finds the caption that labels it.
    TFormInputXY dialog;
    for (const auto &[label, edit, letter] :
         {std::tuple{dialog.Label1, dialog.Edit1, QStringLiteral("X")},
          std::tuple{dialog.Label2, dialog.Edit2, QStringLiteral("Y")}}) {
        // Asks through Qt's accessibility interface, the same source a screen reader uses.
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(box->text(QAccessible::Name), letter);
        const auto labels = box->relations(QAccessible::Label);
        // Has to come before front(), which needs a list that is not empty.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->object(), label);
    }
}

void TestInputXY::refusalIsSpoken_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("heard");

    // The wording follows the number of empty boxes: one message in the plural for both, not two
    // in the singular.
    QTest::newRow("both empty") << QString() << QString()
                                << QStringList{QStringLiteral("Заполните поля X и Y")};
    QTest::newRow("X empty") << QString() << QStringLiteral("2")
                             << QStringList{QStringLiteral("Заполните поле X")};
    QTest::newRow("Y empty") << QStringLiteral("1") << QString()
                             << QStringList{QStringLiteral("Заполните поле Y")};
    // With both filled, OK closes the dialog and nothing may be said.
    QTest::newRow("both filled") << QStringLiteral("1") << QStringLiteral("2") << QStringList{};
}

void TestInputXY::refusalIsSpoken()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, heard);

    // Nothing changes on the screen when OK is refused: a screen reader
    // hears why, from the dialog's announcer.
    ShownDialog shown;
    TFormInputXY &dialog = shown.dialog;
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *announcer = dialog.findChild<desktop::Announcer *>();
    QVERIFY(announcer);
    // Attached after the showing, so that the list holds just what follows from the steps below.
    QSignalSpy spoken(announcer, &desktop::Announcer::announced);
    dialog.Edit1->setText(first);
    dialog.Edit2->setText(second);
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    QStringList texts;
    // The spoken text is the signal's first argument.
    for (const QList<QVariant> &arguments : spoken)
        texts << arguments.at(0).toString();
    QCOMPARE(texts, heard);
}

void TestInputXY::everyShowingStartsEmpty()
{
    ShownDialog shown;
    TFormInputXY &dialog = shown.dialog;
    // ShownDialog has already shown it once; hiding it lets the loop begin with a fresh showing.
    dialog.hide();

    for (int showing = 1; showing <= 3; ++showing) {
        // Old values are planted while the dialog is hidden, so that clearing them can be put down
        // to the showing.
        dialog.Edit1->setText(QStringLiteral("5"));
        dialog.Edit2->setText(QStringLiteral("6"));
        dialog.x = 7;
        dialog.y = 8;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QVERIFY(dialog.Edit1->text().isEmpty());
        QVERIFY(dialog.Edit2->text().isEmpty());
        QCOMPARE(dialog.x, 0);
        QCOMPARE(dialog.y, 0);
        // Focus must return to the first box too, wherever the last showing left it.
        QCOMPARE(dialog.focusWidget(), dialog.Edit1);

        // Moves focus off the first box, so that the check in the next pass cannot succeed by
        // chance.
        dialog.Edit2->setFocus();
        QTest::keyClicks(dialog.Edit1, QString::number(showing));
        QTest::keyClicks(dialog.Edit2, QString::number(-showing));
        // Ends the pass by accepting, not by hide(), so the next showing follows a real closing.
        // Pass 2 must leave x at 2 and y at -2.
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.x, showing);
        QCOMPARE(dialog.y, -showing);
    }
}

// The flags name the sides where centring would push the 325 x 96 dialog off the screen. At the
// left edge, Form1's centre is near x = 100 but half the dialog needs 162. At the top edge its
// centre is near y = 30 against a half height of 48 before the frame. Right and bottom have no
// flag: there the dialog is expected to stay centred on the form.
void TestInputXY::placement_data()
{
    QTest::addColumn<QString>("mainWindow");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("clampedLeft");
    QTest::addColumn<bool>("clampedTop");

    const QString form1 = QStringLiteral("Form1");
    const QString parent = QStringLiteral("parent");
    QTest::newRow("none") << QString() << QRect() << false << false;
    QTest::newRow("Form1") << form1 << QRect(100, 100, 600, 400) << false << false;
    QTest::newRow("parent") << parent << QRect(150, 120, 400, 300) << false << false;
    QTest::newRow("Form1 off the top left") << form1 << QRect(-200, -150, 300, 200) << true << true;
    QTest::newRow("Form1 at the left edge") << form1 << QRect(0, 200, 200, 100) << true << false;
    QTest::newRow("Form1 at the top edge") << form1 << QRect(300, 0, 300, 60) << false << true;
    QTest::newRow("Form1 off the bottom right")
        << form1 << QRect(600, 450, 400, 300) << false << false;
}

void TestInputXY::placement()
{
    QFETCH(QString, mainWindow);
    QFETCH(QRect, geometry);
    QFETCH(bool, clampedLeft);
    QFETCH(bool, clampedTop);

    QWidget main;
    if (!mainWindow.isEmpty()) {
        // Named just for the Form1 rows, where the dialog has no parent and must find the window
        // by this object name. In the parent row the window is reached through the parent pointer
        // alone.
        if (mainWindow == QStringLiteral("Form1"))
            main.setObjectName(mainWindow);
        main.setGeometry(geometry);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    // Declared after main, so it is destroyed first; otherwise the parent's destructor would try
    // to delete an object on the stack.
    TFormInputXY dialog(mainWindow == QStringLiteral("parent") ? &main : nullptr);
    const QRect desktop = dialog.screen()->availableGeometry();
    const QPoint centre = mainWindow.isEmpty() ? desktop.center() : main.frameGeometry().center();

    for (int showing = 0; showing < 2; ++showing) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The frame is measured, title bar included, because the whole window is what gets centred
        // and kept on the screen.
        const QRect frame = dialog.frameGeometry();
        if (clampedLeft)
            QCOMPARE(frame.left(), desktop.left());
        else
            QVERIFY2(qAbs(frame.center().x() - centre.x()) <= 1,
                     qPrintable(QString::number(frame.x())));
        if (clampedTop)
            QCOMPARE(frame.top(), desktop.top());
        else
            QVERIFY2(qAbs(frame.center().y() - centre.y()) <= 1,
                     qPrintable(QString::number(frame.y())));
        // Moved away and shown again, it is placed again.
        dialog.hide();
        // Moved while hidden, so a dialog placed just once would turn up in the corner on the
        // second pass.
        dialog.move(desktop.topLeft() + QPoint(5, 5));
    }
}

void TestInputXY::editsShareTheLabelsBaseline()
{
    // "X:" and a typed "1" stand on one baseline, and so do "Y:" and "2"
    // (without the caret, which reaches below it).
    ShownDialog shown;
    TFormInputXY &dialog = shown.dialog;
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Neither digit goes below the baseline, so its lowest dark pixel marks the line. The texts
    // are set after showing, which would clear them.
    dialog.Edit1->setText(QStringLiteral("1"));
    dialog.Edit2->setText(QStringLiteral("2"));
    dialog.BitBtn1->setFocus();
    const QImage image = dialog.grab().toImage();
    // Widget geometry is in logical pixels but the grabbed image is in device pixels. At a ratio
    // of 1.5 a left edge of 41 becomes 61.5, and toAlignedRect() widens outwards to 61, so no part
    // of the letter is cut off.
    const auto device = [&](const QRect &r) {
        const qreal ratio = image.devicePixelRatio();
        return QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toAlignedRect();
    };
    for (const auto &[label, edit] :
         {std::pair{dialog.Label1, dialog.Edit1}, std::pair{dialog.Label2, dialog.Edit2}}) {
        const int labelBase = lowestInk(image, device(label->geometry()));
        // The inset of 3 keeps the edit's frame out, whose lower line would otherwise be found as
        // the lowest ink.
        const int editBase = lowestInk(image, device(edit->geometry().adjusted(3, 3, -3, -3)));
        // Keeps two failed searches from passing as a shared baseline.
        QVERIFY(labelBase > 0);
        QCOMPARE(editBase, labelBase);
    }
}

void TestInputXY::okMarkSmoothOnTheButton()
{
    // On the button as shown, the mark's edge fades into the face: pixels
    // between its green and the grey face, and none with magenta in them.
    ShownDialog shown;
    TFormInputXY &dialog = shown.dialog;
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Grabbed from the painted button, so the glyph is already blended with the face, and dropping
    // the alpha channel loses nothing.
    const QImage image = dialog.BitBtn1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int between = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red and blue both well above green mean magenta showing through. Greys and greens
            // cannot meet this.
            QVERIFY2(!(c.red() > c.green() + 40 && c.blue() > c.green() + 40),
                     qPrintable(c.name()));
            // Mixing green with grey keeps red and blue equal and green above them. Half of (0,
            // 128, 0) on a face of 240 gives (120, 184, 120), which counts; the solid mark has red
            // 0 and the bare face has no surplus of green, so neither does.
            const bool greenOnGrey = qAbs(c.red() - c.blue()) <= 8 && c.green() > c.red() + 10;
            if (greenOnGrey && c.red() > 10 && c.red() < 220)
                ++between;
        }
    }
    // A mark with hard edges would give next to none, so at least six are asked for.
    QVERIFY(between > 5);
}

// The .moc include has to follow because the Q_OBJECT class is defined in this source file and not
// in a header.
APPLEFALL_TEST_MAIN(TestInputXY)
#include "tst_inputxy.moc"
