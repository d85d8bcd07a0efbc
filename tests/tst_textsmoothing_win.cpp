// Text smoothed, or drawn sharp, as the system draws its own text in the
// same font and size, by pixels against GDI's drawing and by what the program
// asks of Qt: under Windows' standard smoothing the dialog font's small size
// is sharp, as its font asks, and larger ones smoothed; under ClearType every
// size is smoothed.
// Runs in the tests' Wine prefix, which has no ClearType, and again in one
// with ClearType on (tst_textsmoothing_win_cleartype, scripts/windows.sh).
#include "testmain.h"
#include "textdrawing_win.h"

#include "controls/fonts.h"

#include <QLabel>

#include <windows.h>

class TestTextSmoothing : public QObject
{
    Q_OBJECT

private slots:
    void systemAsPrepared();
    void smoothedAsTheSystem_data();
    void smoothedAsTheSystem();
};

namespace {

using textdrawing::gdiDrawing;
using textdrawing::qtDrawing;

// Pixels that are neither paper nor ink: the grey or coloured edges of
// smoothed letters.
int smoothedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != qRgb(255, 255, 255) && pixel != qRgb(0, 0, 0))
                ++count;
        }
    return count;
}

} // namespace

// The prefix gives the setting it was made for: ClearType where its
// environment says so, else none, so that the two runs take both ways.
void TestTextSmoothing::systemAsPrepared()
{
    BOOL smoothing = FALSE;
    QVERIFY(SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0));
    UINT type = 0;
    QVERIFY(SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0));
    const bool clearType = smoothing && type == FE_FONTSMOOTHINGCLEARTYPE;
    QCOMPARE(clearType,
             qEnvironmentVariable("APPLEFALL_FONT_SMOOTHING") == QLatin1String("cleartype"));
}

void TestTextSmoothing::smoothedAsTheSystem_data()
{
    textdrawing::addSampleRows();
}

void TestTextSmoothing::smoothedAsTheSystem()
{
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    const int system = smoothedPixels(gdiDrawing(text, family, pixelSize, bold));
    const int ours = smoothedPixels(qtDrawing(text, family, pixelSize, bold));
    QVERIFY2((ours > 0) == (system > 0), qPrintable(QStringLiteral("smoothed pixels: ours %1, "
                                                                   "the system's %2")
                                                        .arg(ours)
                                                        .arg(system)));

    // What the program asks of Qt. ClearType smooths every size, whatever
    // the font's table asks; Wine's GDI still follows the table, so under
    // Wine the pixels alone cannot tell.
    const bool clearType =
        qEnvironmentVariable("APPLEFALL_FONT_SMOOTHING") == QLatin1String("cleartype");
    const QFont font = controls::pixelFont(family, pixelSize, bold);
    const bool smoothingAsked = !(font.styleStrategy() & QFont::NoAntialias);
    QCOMPARE(smoothingAsked, clearType || system > 0);
}

APPLEFALL_TEST_MAIN(TestTextSmoothing)
#include "tst_textsmoothing_win.moc"
