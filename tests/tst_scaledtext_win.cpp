// Text on Windows' own platform at the density it runs at (96 dpi, and in
// Wine prefixes of their own at 120 and 144 dpi: scripts/windows.sh): each
// caption of the main window and the height dialog's prompt and buttons,
// letter by letter, against GDI's own drawing of the same string in the same
// font at the same pixel size, so that a letter with a piece cut off, or two
// letters run into one, fails; and the listing's longest lines end inside
// the code panel.
#include "form1probe.h"
#include "gdibitmap_win.h"
#include "testmain.h"

#include "controls/inputquery.h"
#include "controls/pagecontrol.h"

#include <QAbstractButton>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTextLayout>

#include <windows.h>

#include <vector>

class TestScaledText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsAsTheSystemDrawsThem_data();
    void captionsAsTheSystemDrawsThem();
    void codeLinesEndWhole_data();
    void codeLinesEndWhole();
};

namespace {

// The density the prefix was made with, which the test runs name.
int expectedDpi()
{
    return qEnvironmentVariableIntValue("APPLEFALL_EXPECTED_DPI");
}

// The pixel size a font of the window's 96-dpi pixels is drawn at: a part of
// a pixel goes down, as the system's own sizes in points do.
int devicePixelSize(int pixelSize)
{
    return pixelSize * expectedDpi() / 96;
}

constexpr int originX = 8; // logical pixels: whole device pixels at every scale here
constexpr int originY = 4;

// The top left corner of the text's line box in device pixels, where GDI
// draws; Qt's at the same place in logical pixels.
QPoint deviceOrigin()
{
    return QPoint(originX, originY) * expectedDpi() / 96;
}

// Each letter of the text as GDI's TextOut places it in the string: one
// picture per letter, drawn alone where it stands.
std::vector<QImage> gdiLetters(const QString &text, const QFont &font, QSize size)
{
    const GdiBitmap bitmap(size, Qt::white);
    HDC dc = bitmap.deviceContext();
    HFONT handle = CreateFontW(
        -devicePixelSize(font.pixelSize()), 0, 0, 0, font.bold() ? FW_BOLD : FW_NORMAL, FALSE,
        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH, reinterpret_cast<const wchar_t *>(font.family().utf16()));
    HGDIOBJ oldFont = SelectObject(dc, handle);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    const auto *chars = reinterpret_cast<const wchar_t *>(text.utf16());
    std::vector<INT> ends(std::size_t(text.size()));
    SIZE extent;
    GetTextExtentExPointW(dc, chars, int(text.size()), 0, nullptr, ends.data(), &extent);
    std::vector<QImage> letters;
    const QPoint origin = deviceOrigin();
    for (qsizetype i = 0; i < text.size(); ++i) {
        PatBlt(dc, 0, 0, size.width(), size.height(), WHITENESS);
        const int x = origin.x() + (i > 0 ? ends[std::size_t(i - 1)] : 0);
        TextOutW(dc, x, origin.y(), chars + i, 1);
        letters.push_back(bitmap.image());
    }
    SelectObject(dc, oldFont);
    DeleteObject(handle);
    return letters;
}

// The same with Qt, at the window's density: each glyph of Qt's own line
// of the text, drawn alone where the line puts it.
std::vector<QImage> qtLetters(const QString &text, const QFont &font, QSize size, qreal ratio)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    line.setPosition(QPointF(0, 0));
    std::vector<QImage> letters;
    for (int i = 0; i < int(text.size()); ++i) {
        QImage image(size, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            for (const QGlyphRun &run : layout.glyphRuns(i, 1))
                painter.drawGlyphRun(QPointF(originX, originY), run);
        }
        letters.push_back(image);
    }
    return letters;
}

bool ink(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// A letter's ink as text, one row of "#" and "." per pixel row, and the
// columns it spans; empty for a space.
struct Letter
{
    QString picture;
    int left = 0;
    int right = -1;
};

Letter letter(const QImage &image)
{
    Letter found;
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (ink(image, x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    if (box.isEmpty())
        return found;
    found.left = box.left();
    found.right = box.right();
    QStringList rows;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QString row;
        for (int x = box.left(); x <= box.right(); ++x)
            row += ink(image, x, y) ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    found.picture = rows.join(QLatin1Char('\n'));
    return found;
}

// How many pixels two letters' pictures differ in, or -1 if their sizes do.
int difference(const QString &a, const QString &b)
{
    if (a.size() != b.size() || a.count(QLatin1Char('\n')) != b.count(QLatin1Char('\n')))
        return -1;
    int differing = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differing += a.at(i) != b.at(i) ? 1 : 0;
    return differing;
}

QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Caption
{
    QString name;
    QString text;
    QFont font;
};

void addCaption(std::vector<Caption> &captions, const QWidget &widget, const QString &text)
{
    if (!text.trimmed().isEmpty())
        captions.push_back({widget.objectName(), text, widget.font()});
}

// Every text the window and the height dialog show as captions.
std::vector<Caption> captionsOf(const QWidget &window)
{
    std::vector<Caption> captions;
    for (const QLabel *label : window.findChildren<QLabel *>())
        addCaption(captions, *label, label->text());
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        addCaption(captions, *button, button->text());
    for (const controls::Panel *panel : window.findChildren<controls::Panel *>())
        addCaption(captions, *panel, panel->caption());
    for (const QTabBar *tabs : window.findChildren<QTabBar *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            addCaption(captions, *tabs, tabs->tabText(i));
    }
    return captions;
}

// How much ink the last letter (or group of touching letters) has: the sum
// of darkness from the last column with ink back to the gap before it.
int lastLetterInk(const QImage &image)
{
    const auto columnInk = [&image](int x) {
        int sum = 0;
        for (int y = 0; y < image.height(); ++y)
            sum += 255 - qGray(image.pixel(x, y));
        return sum;
    };
    int x = image.width() - 1;
    while (x >= 0 && columnInk(x) == 0)
        --x;
    int sum = 0;
    for (; x >= 0 && columnInk(x) > 0; --x)
        sum += columnInk(x);
    return sum;
}

} // namespace

void TestScaledText::initTestCase()
{
    // A run whose prefix lost its density would compare the wrong sizes.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    QVERIFY2(expectedDpi() > 0, "APPLEFALL_EXPECTED_DPI names the prefix's density");
    QCOMPARE(dpi, expectedDpi());
}

void TestScaledText::captionsAsTheSystemDrawsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    TForm1 form;
    const controls::InputQueryDialog dialog(QStringLiteral("Ввод числа"),
                                            QStringLiteral("Введите высоту ветки"), QString());
    std::vector<Caption> captions = captionsOf(form);
    for (Caption &caption : captionsOf(dialog))
        captions.push_back(std::move(caption));
    // Named by the control, numbered: a console under Wine shows no Cyrillic.
    int number = 0;
    for (const Caption &caption : captions) {
        QTest::addRow("%d %s", ++number, qPrintable(caption.name)) << caption.text << caption.font;
    }
}

void TestScaledText::captionsAsTheSystemDrawsThem()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    const int pixelSize = font.pixelSize();
    QVERIFY(pixelSize > 0);
    const qreal ratio = qApp->devicePixelRatio();
    QCOMPARE(qRound(ratio * 96), expectedDpi());
    const QSize size = QSize(40 + 2 * pixelSize * int(text.size()), 8 + 3 * pixelSize) * ratio;
    const std::vector<QImage> system = gdiLetters(text, font, size);
    const std::vector<QImage> ours = qtLetters(text, font, size, ratio);
    QCOMPARE(ours.size(), system.size());
    Letter previous;
    Letter systemPrevious;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const Letter mine = letter(ours[i]);
        const Letter theirs = letter(system[i]);
        const QString which = QStringLiteral("letter %1 (U+%2)")
                                  .arg(i + 1)
                                  .arg(text.at(qsizetype(i)).unicode(), 4, 16, QLatin1Char('0'));
        // Whole: the same picture; smoothed edges may fall either side of
        // the middle grey.
        const int differing = difference(mine.picture, theirs.picture);
        QVERIFY2(differing >= 0 && differing * 20 <= int(theirs.picture.count(QLatin1Char('#'))),
                 qPrintable(QStringLiteral("%1 differs:\n%2\nthe system's:\n%3")
                                .arg(which, mine.picture, theirs.picture)));
        if (mine.picture.isEmpty())
            continue;
        // Apart: no closer to the letter before than the system puts it,
        // where that runs the two into one another.
        if (!previous.picture.isEmpty()) {
            const int gap = mine.left - previous.right - 1;
            const int systemGap = theirs.left - systemPrevious.right - 1;
            QVERIFY2(gap >= 0 || gap >= systemGap,
                     qPrintable(QStringLiteral("%1 overlaps the one before by %2 px, the "
                                               "system's by %3 px")
                                    .arg(which)
                                    .arg(-gap)
                                    .arg(qMax(0, -systemGap))));
        }
        previous = mine;
        systemPrevious = theirs;
    }
}

// The listing's lines fill the panel's width, and a letter past its edge is
// cut off: the last letter of each long line is all there, as it is drawn
// alone in a label of its own.
void TestScaledText::codeLinesEndWhole_data()
{
    QTest::addColumn<int>("line");
    QTest::newRow("line 9") << 9;
    QTest::newRow("line 11") << 11;
    QTest::newRow("line 12") << 12;
}

void TestScaledText::codeLinesEndWhole()
{
    QFETCH(int, line);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    controls::Label *code = Form1Probe(form).codeLines().at(std::size_t(line - 1));
    const QString text = code->text().trimmed();
    QVERIFY(code->width() >= code->parentWidget()->width());

    controls::Label alone(text.right(1));
    alone.setFont(code->font());
    alone.setPalette(code->palette());
    alone.setAutoFillBackground(true);
    alone.resize(100, code->height());
    const int whole = lastLetterInk(grabbed(alone));
    QVERIFY(whole > 0);
    const int drawn = lastLetterInk(grabbed(*code));
    // The same glyph, only placed elsewhere: smoothing may differ a little.
    QVERIFY2(qAbs(drawn - whole) * 10 < whole,
             qPrintable(QStringLiteral("\"%1\" ends with %2 of %3 units of ink")
                            .arg(text.right(1))
                            .arg(drawn)
                            .arg(whole)));
}

APPLEFALL_TEST_MAIN(TestScaledText)
#include "tst_scaledtext_win.moc"
