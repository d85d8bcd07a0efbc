/*
 * Opens the application's main form and checks it from outside: widget positions and texts, page
 * and button handling by keyboard, the program listing with its highlighted line, and how cells,
 * captions and button pictures are painted. Before each test function or data row, init opens the
 * form that the checks reach through the pointer named form, and cleanup closes it again.
 * Functions ending in _data supply rows to the test of the same name. Tests on behaviour send keys
 * or clicks and then read widget state, while tests on drawing grab a widget into an image and
 * count or compare exact pixel colours. Form1Probe gives them the step number, the listing's
 * labels and the highlight call.
 */
#include "form1probe.h"
#include "testmain.h"
#include "windowtest.h"

#include "controls/bitbtn.h"
#include "controls/colors.h"
#include "controls/memo.h"
#include "controls/pagecontrol.h"
#include "controls/timer.h"
#include "desktop/placement.h"
#include "ui/buttonpictures.h"

#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

const QStringList programLines{
    QStringLiteral("program TimeAppleDown; "),
    QStringLiteral("{вычисление времени "),
    QStringLiteral(" падения яблока}"),
    QStringLiteral("const"),
    QStringLiteral("  g = 9.8;"),
    QStringLiteral("var"),
    QStringLiteral("  h, t: real;"),
    QStringLiteral("begin"),
    QStringLiteral("  write('Введите высоту ветки: ');"),
    QStringLiteral("  readln(h);"),
    QStringLiteral("  t := sqrt(2 * h / g);"),
    QStringLiteral("  writeln('Время падения: ',t:3:1,'\u0441');"),
    QStringLiteral("end."),
};

// Counts exact matches only. The blended pixels at the edges of smoothed text are left out, so
// callers looking for text ask for a modest minimum such as 10 or 20 rather than a full count.
int countPixels(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
    return count;
}

// Format_RGB32 makes every pixel opaque, so a value from pixel() can be compared directly with
// QColor::rgb(), which carries full alpha as well.
QImage grabImage(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestMainWindow : public WindowTest
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and, for tests with data, around
    // each row. A run started or a page switched in one row therefore needs no undoing there.
    void init();
    void cleanup();

    void geometry_data();
    void geometry();
    void texts_data();
    void texts();
    void window();
    void placement_data();
    void placement();
    void tabOrder();
    void buttonsByKeyboard_data();
    void buttonsByKeyboard();
    void pagesByKeyboard_data();
    void pagesByKeyboard();

    void codeView();
    void highlight_data();
    void highlight();

    void cellColours();
    void engravedCaption();
    void buttonPictureShownOnlyWhenEnabled();
    void buttonPictureCrispAtDoubleDensity();
};

void TestMainWindow::init()
{
    // A failure here makes Qt Test skip the test function itself, so the tests can use form
    // without checking it.
    QVERIFY(openWindow());
}

void TestMainWindow::cleanup()
{
    closeWindow();
}

// Rectangles are relative to the parent named in the row, and neighbours have to add up. On the
// first page the heights 27 + 475 + 42 give 544, the page's own height. In Panel8 the columns run
// 1 + 30 + 15 + 453 = 499, which leaves one pixel at the right of its 500.
void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");

    // The name serves both as the row's tag in the test output and as the object name to look up.
    // It goes through fromUtf8 because one page has a Cyrillic name.
    const auto row = [](const char *name, const char *parent, QRect rect) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(parent) << rect;
    };
    row("PageControl1", "Form1", {0, 0, 982, 572});
    row("Демонстрация", "PageControl1", {4, 24, 974, 544});
    row("TabSheet2", "PageControl1", {4, 24, 974, 544});
    row("Panel7", "Демонстрация", {0, 0, 974, 27});
    row("Panel8", "Демонстрация", {0, 27, 500, 475});
    row("Panel2", "Демонстрация", {500, 27, 474, 475});
    row("Panel6", "Демонстрация", {0, 502, 974, 42});
    row("NPanel", "Panel8", {1, 1, 30, 473});
    row("Panel1", "Panel8", {31, 1, 15, 473});
    row("CodePanel", "Panel8", {46, 1, 453, 473});
    row("Panel5", "Panel2", {1, 232, 472, 242});
    row("Label4", "Panel7", {1, 1, 972, 25});
    row("Label3", "Panel2", {4, 2, 468, 23});
    row("Label2", "Panel2", {23, 45, 27, 29});
    row("Label5", "Panel2", {249, 45, 27, 29});
    row("Label1", "Panel2", {23, 132, 24, 29});
    row("z_h", "Panel2", {53, 45, 180, 81});
    row("z_g", "Panel2", {279, 45, 180, 81});
    row("z_t", "Panel2", {54, 132, 180, 81});
    row("Label8", "Panel5", {3, 1, 468, 23});
    row("mOut", "Panel5", {0, 25, 472, 217});
    row("bbStart", "Panel6", {0, 1, 81, 40});
    row("bbNext", "Panel6", {81, 1, 75, 40});
    row("bbStop", "Panel6", {156, 1, 75, 40});
    row("bbAuto", "Panel6", {249, 1, 81, 40});
    row("bbPauseAuto", "Panel6", {330, 1, 81, 40});
    row("Label9", "Panel6", {791, 25, 180, 13});
    row("Memo1", "TabSheet2", {0, 0, 974, 544});
}

void TestMainWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);

    // findChild searches the whole tree below the form, so finding a widget says nothing about
    // where it sits. The parent is compared as well, since the same rectangle inside another panel
    // would be another place on screen.
    const auto *widget = form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QVERIFY(widget->parentWidget());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), rect);
}

void TestMainWindow::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("enabled");

    // Sizes are in pixels. At 96 dots per inch 18 points make 18 * 96 / 72 = 24 pixels, the size
    // of the listing rows.
    const auto row = [](const char *name, const char *text, int size, bool bold, bool enabled) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(text) << size << bold
                            << enabled;
    };
    row("Label4",
        "Задание: вычислить время падения яблока с дерева. Вводится высота ветки в метрах.", 11,
        false, true);
    row("Label3", "Память:", 19, false, false);
    row("Label2", "H:", 24, true, false);
    row("Label5", "G:", 24, true, false);
    row("Label1", "T:", 24, true, false);
    row("Label8", "Экран:", 19, false, false);
    row("z_h", "?!", 40, true, true);
    row("z_g", "?!", 40, true, true);
    row("z_t", "?!", 40, true, true);
    row("bbStart", "Start", 11, false, true);
    row("bbNext", "Next", 11, false, false);
    row("bbStop", "Stop", 11, false, false);
    row("bbAuto", "Auto", 11, false, true);
    row("bbPauseAuto", "Pause", 11, false, false);
    row("mOut", "", 27, true, true);
    // The listing in 18-point bold, the copy page in 18-point regular.
    row("codeLine1", "program TimeAppleDown; ", 24, true, true);
    row("codeLine13", "end.", 24, true, true);
    // This row is added directly because its text is a joined QString, while the helper takes
    // string literals. The expected text has no line break after the last line.
    QTest::newRow("Memo1") << QStringLiteral("Memo1") << programLines.join(QLatin1Char('\n')) << 24
                           << false << true;
}

void TestMainWindow::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, enabled);

    auto *widget = form->findChild<QWidget *>(name);
    QVERIFY(widget);
    // Each kind of widget keeps its text behind a different accessor, so the casts are tried in
    // turn until one fits. For a widget of none of the four kinds the string stays empty.
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(widget))
        shown = label->text();
    else if (auto *panel = qobject_cast<controls::Panel *>(widget))
        shown = panel->caption();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        shown = button->text();
    else if (auto *memo = qobject_cast<controls::Memo *>(widget))
        shown = memo->lines().join(QLatin1Char('\n'));
    QCOMPARE(shown, text);
    const QString family =
        name == QStringLiteral("mOut") ? QStringLiteral("Courier New") : QStringLiteral("Tahoma");
    QCOMPARE(widget->font().family(), family);
    // pixelSize() returns -1 for a font that was set in points, so this also requires the font to
    // be set in pixels.
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
    // isEnabled() is false for a widget inside a disabled parent too, so an enabled row also says
    // that everything around the widget is enabled.
    QCOMPARE(widget->isEnabled(), enabled);
}

void TestMainWindow::window()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Линейный алгоритм. Время падения."));
    // Equal minimum, maximum and current sizes mean that the user cannot resize the window; the
    // missing maximize button below goes with that.
    QCOMPARE(form->size(), QSize(982, 572));
    QCOMPARE(form->minimumSize(), QSize(982, 572));
    QCOMPARE(form->maximumSize(), QSize(982, 572));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));

    QCOMPARE(form->PageControl1->count(), 2);
    QCOMPARE(form->PageControl1->currentIndex(), 0);
    QCOMPARE(form->PageControl1->tabBar()->tabText(0), QStringLiteral("Демонстрация"));
    QCOMPARE(form->PageControl1->tabBar()->tabText(1),
             QStringLiteral("Скопировать текст программы"));
    // isVisible() is true only when all ancestors are shown as well, so this needs the form to be
    // on screen and not merely created.
    QVERIFY(form->Демонстрация->isVisible());
    QVERIFY(!form->TabSheet2->isVisible());
    QVERIFY(!form->Timer1->isActive());
    QCOMPARE(form->Timer1->interval(), 1000);
}

// The expected corner is the desktop's corner plus half the space left over, never before the
// desktop's own corner. For the screen left of the first, x is -1280 + (3200 - 990) / 2 = -175 and
// y is (1024 - 600) / 2 = 212. For the small desktop the halves would be -95 and -5, and the
// result stays at 0, 0 so that the title bar can be reached.
void TestMainWindow::placement_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("one screen") << QRect(0, 0, 1920, 1080) << QSize(990, 600) << QPoint(465, 240);
    QTest::newRow("two side by side")
        << QRect(0, 0, 3840, 1080) << QSize(990, 600) << QPoint(1425, 240);
    QTest::newRow("second left of the first")
        << QRect(-1280, 0, 3200, 1024) << QSize(990, 600) << QPoint(-175, 212);
    QTest::newRow("smaller than the window")
        << QRect(0, 0, 800, 600) << QSize(990, 610) << QPoint(0, 0);
}

// Works on plain rectangles, so layouts of several screens can be tested on a machine that has
// only one.
void TestMainWindow::placement()
{
    QFETCH(QRect, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, topLeft);
    QCOMPARE(desktop::centredPosition(desktop, outer, desktop.topLeft()), topLeft);
}

void TestMainWindow::tabOrder()
{
    form->activateWindow();
    // QApplication::focusWidget() is null until one of the application's windows is active, so the
    // wait has to come before focus is read or keys are sent to it.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), form->PageControl1->tabBar());

    // Idle: only Start and Auto of the buttons take part.
    const QStringList idle{QStringLiteral("mOut"), QStringLiteral("bbStart"),
                           QStringLiteral("bbAuto"), QStringLiteral("tabs")};
    QStringList visited;
    // There is one key press per expected stop, and the last stop is the tab bar where the walk
    // began. A match thus proves that the order closes into a circle with no further stops in it.
    for (qsizetype i = 0; i < idle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, idle);

    // During a run all enabled buttons come in order, left to right.
    form->bbStart->click();
    // The click changes which buttons are enabled, and a focused button that becomes disabled
    // loses focus. Setting the focus by hand gives the second walk the same starting point as the
    // first.
    form->PageControl1->tabBar()->setFocus();
    const QStringList running{QStringLiteral("mOut"), QStringLiteral("bbNext"),
                              QStringLiteral("bbStop"), QStringLiteral("bbPauseAuto"),
                              QStringLiteral("tabs")};
    visited.clear();
    for (qsizetype i = 0; i < running.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, running);
}

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so a button
// that handles one of them does not automatically handle the other.
void TestMainWindow::buttonsByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestMainWindow::buttonsByKeyboard()
{
    QFETCH(int, key);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->bbStart->setFocus();
    // The key goes straight to the button, so it is the button that has to turn it into a click.
    QTest::keyClick(form->bbStart, Qt::Key(key));
    QCOMPARE(Form1Probe(*form).nextStep(), 10); // the run started with its first step
    QVERIFY(form->bbNext->isEnabled());
}

// Every row starts on page 0 and names the page expected afterwards. With two pages, going back
// from page 0 wraps to page 1, the same result as going forward. The last row guards the other
// side: Tab without Ctrl must move within the page and not switch it.
void TestMainWindow::pagesByKeyboard_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("page");

    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+Tab on the screen") << "mOut" << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("Ctrl+Page Down on a button") << "bbStart" << int(Qt::Key_PageDown) << ctrl << 1;
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier still set, so the row sends
    // that key and not Key_Tab.
    QTest::newRow("Ctrl+Shift+Tab wraps")
        << "mOut" << int(Qt::Key_Backtab) << (ctrl | int(Qt::ShiftModifier)) << 1;
    QTest::newRow("Right arrow on the tabs") << "tabs" << int(Qt::Key_Right) << 0 << 1;
    QTest::newRow("plain Tab stays") << "mOut" << int(Qt::Key_Tab) << 0 << 0;
}

void TestMainWindow::pagesByKeyboard()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, page);

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *widget = form->findChild<QWidget *>(from);
    widget->setFocus();
    // The modifiers travel through the data table as an int and become flags again here; 0 means
    // that no modifier is held.
    QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->PageControl1->currentIndex(), page);
    QCOMPARE(form->TabSheet2->isVisible(), page == 1);
}

void TestMainWindow::codeView()
{
    Form1Probe probe(*form);
    const QStringList &expected = programLines;
    QCOMPARE(form->Memo1->lines(), expected);
    // On the copy page every line fits on one row: word wrap splits none.
    form->PageControl1->setCurrentIndex(1);
    // Each line of the document is a text block, and its layout holds one entry per row on screen.
    // The page is shown first so that the rows are counted at the width the memo really has there.
    for (QTextBlock block = form->Memo1->document()->begin(); block.isValid(); block = block.next())
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text()));
    // CodePanel lies on the first page, so that page is brought back before its labels are
    // measured and grabbed.
    form->PageControl1->setCurrentIndex(0);
    QCOMPARE(probe.codeLines().size(), std::size_t(13));

    int bottom = 0;
    for (std::size_t i = 0; i < probe.codeLines().size(); ++i) {
        const controls::Label *line = probe.codeLines()[i];
        QCOMPARE(line->text(), expected[qsizetype(i)]);
        QCOMPARE(line->parentWidget(), form->CodePanel);
        QCOMPARE(line->width(), form->CodePanel->width());
        QCOMPARE(line->y(), bottom); // stacked from the top without gaps
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. The first label
        // starts at 0 and is 29 high, so its bottom() is 28 and the second must start at 29.
        bottom = line->geometry().bottom() + 1;

        const auto *number =
            form->NPanel->findChild<controls::Label *>(QStringLiteral("lineNumber%1").arg(i + 1));
        QVERIFY(number);
        QCOMPARE(number->text(), QString::number(i + 1));
        // Numbers and code lines live in two separate panels, both at y = 1 in Panel8. Equal tops
        // and heights inside them are what keeps each number level with its line.
        QCOMPARE(number->geometry().top(), line->geometry().top());
        QCOMPARE(number->height(), line->height());
        QCOMPARE(number->width(), form->NPanel->width());
        QVERIFY(number->alignment().testFlag(Qt::AlignRight));
        QCOMPARE(number->textColor(), QColor(233, 233, 233));
        QCOMPARE(line->textColor(), controls::clWindowText());
    }
    QCOMPARE(probe.codeLines().front()->height(), 29);
    QVERIFY(bottom <= form->CodePanel->height()); // all 13 lines fit without scrolling

    // Leading blanks show as indentation: line 5's text starts right of line 4's.
    const QImage code = grabImage(form->CodePanel);
    // Goes column by column from the left, so the first dark pixel found gives the smallest x with
    // ink in any row of that label. A label with no dark pixel gives -1.
    const auto firstInk = [&code](const controls::Label *line) {
        for (int x = 0; x < code.width(); ++x)
            for (int y = line->y(); y <= line->geometry().bottom(); ++y)
                if (code.pixelColor(x, y).lightness() < 128)
                    return x;
        return -1;
    };
    QVERIFY(firstInk(probe.codeLines()[4]) > firstInk(probe.codeLines()[3]) + 5);
}

// A yellowLine of 0 means that no line may be yellow. The rows with two calls show that a call
// first takes away the earlier highlight: 9 then 11 leaves only 11, and 12 then 14 leaves nothing,
// because a number outside 1 to 13 clears without marking.
void TestMainWindow::highlight_data()
{
    QTest::addColumn<QList<int>>("calls");
    QTest::addColumn<int>("yellowLine");

    QTest::newRow("none at first") << QList<int>{} << 0;
    QTest::newRow("0") << QList<int>{0} << 0;
    QTest::newRow("1") << QList<int>{1} << 1;
    QTest::newRow("13") << QList<int>{13} << 13;
    QTest::newRow("14") << QList<int>{14} << 0;
    QTest::newRow("negative") << QList<int>{-1} << 0;
    QTest::newRow("two in a row") << QList<int>{9, 11} << 11;
    QTest::newRow("then out of range") << QList<int>{12, 14} << 0;
}

void TestMainWindow::highlight()
{
    QFETCH(QList<int>, calls);
    QFETCH(int, yellowLine);

    Form1Probe probe(*form);
    for (int n : calls)
        probe.HighlightLine(n);

    // The panels are grabbed after all the calls, so only the final state counts and not what was
    // shown between two calls.
    const QImage code = grabImage(form->CodePanel);
    const QImage numbers = grabImage(form->NPanel);
    const QColor yellow(255, 255, 0);
    for (std::size_t i = 0; i < probe.codeLines().size(); ++i) {
        const controls::Label *line = probe.codeLines()[i];
        // The label is a direct child of CodePanel, so its geometry can be used unchanged to cut
        // its part out of the panel's image.
        const int yellowPixels = countPixels(code.copy(line->geometry()), yellow);
        // The text covers part of the background, so more than half the label's area has to be
        // yellow and not all of it. The other lines must not have a single yellow pixel.
        if (int(i) + 1 == yellowLine)
            QVERIFY2(yellowPixels > line->width() * line->height() / 2, qPrintable(line->text()));
        else
            QVERIFY2(yellowPixels == 0, qPrintable(line->text()));
    }
    QCOMPARE(countPixels(numbers, yellow), 0); // the numbers are never highlighted
}

void TestMainWindow::cellColours()
{
    const QImage h = grabImage(form->z_h);
    const QImage g = grabImage(form->z_g);
    const QImage t = grabImage(form->z_t);
    // Inside the sunken border and the bevel.
    QCOMPARE(h.pixelColor(5, 5), controls::clInfoBk());
    QCOMPARE(t.pixelColor(5, 5), controls::clInfoBk());
    QCOMPARE(g.pixelColor(5, 5), QColor(200, 221, 225));
    // The sunken outer edge: shadow along the top and left, highlight along
    // the bottom and right.
    QCOMPARE(h.pixel(0, 40), controls::clBtnShadow().rgb());
    // The cell is 180 pixels wide, so its last column is 179. Row 40 is about half way down the 81
    // rows, well away from the corners where the two edge colours meet.
    QCOMPARE(h.pixel(179, 40), controls::clBtnHighlight().rgb());
    // The caption "?!" in maroon, centred.
    const QImage middle = h.copy(form->z_h->captionRect());
    // The count is limited to the caption's rectangle, so maroon drawn elsewhere in the cell would
    // not satisfy it.
    QVERIFY(countPixels(middle, QColor(128, 0, 0)) > 20);
}

// Label2 is disabled when the form opens, which is why its text is drawn in two edge colours and
// not in its font colour.
void TestMainWindow::engravedCaption()
{
    const QImage caption = grabImage(form->Label2);
    const QColor shadow = controls::clBtnShadow();
    const QColor highlight = controls::clBtnHighlight();
    QVERIFY(countPixels(caption, shadow) > 10);
    QVERIFY(countPixels(caption, highlight) > 10);
    QCOMPARE(countPixels(caption, controls::clWindowText()), 0); // the font colour does not show

    // The highlight copy lies one pixel right of and below the shadow text.
    const auto bounds = [&caption](const QColor &colour) {
        QRect r;
        for (int y = 0; y < caption.height(); ++y)
            for (int x = 0; x < caption.width(); ++x)
                if (caption.pixelColor(x, y).rgb() == colour.rgb())
                    r = r.united(QRect(x, y, 1, 1));
        return r;
    };
    // The bottom right corners are compared because there the displaced copy sticks out from under
    // the shadow text; at the top left the shadow may cover it. If the shadow ends at 20, 22, the
    // highlight has to end at 21, 23.
    QCOMPARE(bounds(highlight).bottomRight(), bounds(shadow).bottomRight() + QPoint(1, 1));
}

void TestMainWindow::buttonPictureShownOnlyWhenEnabled()
{
    // Idle: Start shows its dark disc, the disabled Next shows none.
    const auto darkPixels = [](QWidget *button) {
        const QImage image = grabImage(button);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y).lightness() < 80 ? 1 : 0;
        return count;
    };
    QVERIFY(darkPixels(form->bbStart) > 100);
    QCOMPARE(darkPixels(form->bbNext), 0);
    // Magenta marks the see-through parts of the pictures, so none of it may reach the screen.
    QCOMPARE(countPixels(grabImage(form->bbStart), controls::clMagenta), 0);

    form->bbStart->click(); // a run: Next is enabled, Start is not
    QVERIFY(darkPixels(form->bbNext) > 100);
    QCOMPARE(darkPixels(form->bbStart), 0);
}

void TestMainWindow::buttonPictureCrispAtDoubleDensity()
{
    // Rendered at twice the density, the button draws the picture made for
    // that density pixel for pixel, not a blown-up small one.
    controls::BitBtn *button = form->bbStop;
    // Stop is disabled until a run starts, and a disabled button shows no picture to compare.
    form->bbStart->click();
    QImage rendered(button->size() * 2, QImage::Format_RGB32);
    // The ratio has to be set before rendering. It makes the painter treat the image of 150 by 80
    // pixels as a surface of 75 by 40, the button's own size, drawn at double density.
    rendered.setDevicePixelRatio(2);
    button->render(&rendered);

    const QImage picture = ui::buttonPicture(ui::ButtonPicture::Stop, 2);
    QCOMPARE(picture.size(), QSize(48, 48));
    // Wherever the picture stands in the button, its disc and symbol must be
    // there pixel for pixel.
    const auto mismatches = [&](int left, int top) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != controls::clMagenta.rgb())
                    count += rendered.pixel(left + x, top + y) != picture.pixel(x, y) ? 1 : 0;
        return count;
    };
    // Starts at 48 * 48 = 2304, the most pixels that can differ, and keeps the lowest count over
    // all positions. The loops stop while the picture still fits, so left runs from 0 to 102 and
    // top from 0 to 32. A single position without any difference brings the result to 0.
    int differing = picture.width() * picture.height();
    for (int top = 0; top + picture.height() <= rendered.height(); ++top)
        for (int left = 0; left + picture.width() <= rendered.width(); ++left)
            differing = qMin(differing, mismatches(left, top));
    QCOMPARE(differing, 0);
}

// The class with Q_OBJECT is defined in a .cpp, so the code that moc generates for it is included
// at the end, where the class is already complete.
APPLEFALL_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
