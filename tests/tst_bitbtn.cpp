#include "testmain.h"

#include "controls/bitbtn.h"

#include <QPalette>

// The button keeps the pictures it drew, and draws them again only when what
// they are drawn from changes: the picture source, the density, the palette.
class TestBitBtn : public QObject
{
    Q_OBJECT

private slots:
    void drawsEachPictureOnce();
    void newGlyphShows();
    void etchedPictureFollowsThePalette();
};

namespace {

// A black square on white, 8 x 8 times the ratio; white (its bottom-left
// pixel) is the transparent colour.
QImage square(qreal ratio, QRgb colour = qRgb(0, 0, 0))
{
    const int side = qRound(8 * ratio);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 1; y < side - 1; ++y) {
        for (int x = 1; x < side - 1; ++x)
            image.setPixel(x, y, colour);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

void TestBitBtn::drawsEachPictureOnce()
{
    QList<qreal> asked;
    controls::BitBtn button;
    button.setText(QStringLiteral("Go"));
    button.setGlyph([&asked](qreal ratio) {
        asked << ratio;
        return square(ratio);
    });
    button.resize(80, 40);
    for (int i = 0; i < 3; ++i) {
        button.grab();
        button.setEnabled(i % 2 == 0);
    }
    button.sizeHint();
    QCOMPARE(asked, QList<qreal>{button.devicePixelRatioF()});

    // Another density is drawn for itself, once.
    QCOMPARE(button.enabledPicture(2.0).size(), QSize(16, 16));
    QCOMPARE(button.disabledPicture(2.0).size(), QSize(16, 16));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.last(), 2.0);
}

void TestBitBtn::newGlyphShows()
{
    controls::BitBtn button;
    button.setGlyph(square(1.0));
    QCOMPARE(button.enabledPicture(1.0).pixel(4, 4), qRgb(0, 0, 0));

    button.setGlyph(square(1.0, qRgb(0, 0, 255)));
    QCOMPARE(button.enabledPicture(1.0).pixel(4, 4), qRgb(0, 0, 255));
    // Only pure black is kept when disabled: the blue square leaves nothing.
    QCOMPARE(qAlpha(button.disabledPicture(1.0).pixel(4, 4)), 0);

    button.setDisabledGlyph(square(1.0, qRgb(0, 255, 0)));
    QCOMPARE(button.disabledPicture(1.0).pixel(4, 4), qRgb(0, 255, 0));
}

void TestBitBtn::etchedPictureFollowsThePalette()
{
    controls::BitBtn button;
    button.setGlyph(square(1.0));
    QPalette palette = button.palette();
    palette.setColor(QPalette::Dark, qRgb(10, 20, 30));
    button.setPalette(palette);
    QCOMPARE(button.disabledPicture(1.0).pixel(4, 4), qRgb(10, 20, 30));

    palette.setColor(QPalette::Dark, qRgb(40, 50, 60));
    button.setPalette(palette);
    QCOMPARE(button.disabledPicture(1.0).pixel(4, 4), qRgb(40, 50, 60));
}

APPLEFALL_TEST_MAIN(TestBitBtn)
#include "tst_bitbtn.moc"
