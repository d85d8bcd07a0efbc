#include "testmain.h"

#include "platform/bitbtn.h"
#include "platform/colors.h"
#include "ui/buttonpictures.h"

#include <QtMath>

namespace {

// The pictures drawn finely enough to measure their symbols to an eighth of
// a pixel; positions below are in the 24 x 24 picture's pixels.
constexpr qreal fine = 8.0;

bool isSymbol(const QImage &picture, QPointF at)
{
    const QPoint p = (at * fine).toPoint();
    return picture.valid(p) && picture.pixelColor(p).lightness() > 190;
}

// The white symbol's extent through a point, along a direction in degrees.
qreal symbolWidthThrough(const QImage &picture, QPointF centre, qreal degrees)
{
    const QPointF step =
        QPointF(qCos(qDegreesToRadians(degrees)), qSin(qDegreesToRadians(degrees))) / fine;
    int count = 0;
    for (int i = -int(6 * fine); i <= int(6 * fine); ++i)
        count += isSymbol(picture, centre + step * i) ? 1 : 0;
    return count / fine;
}

// The horizontal extent of the symbol's white pixels.
std::pair<qreal, qreal> symbolColumns(const QImage &picture)
{
    qreal left = 24;
    qreal right = 0;
    for (int y = int(5 * fine); y < int(17 * fine); ++y)
        for (int x = int(4 * fine); x < int(20 * fine); ++x)
            if (picture.pixelColor(x, y).lightness() > 190) {
                left = qMin(left, x / fine);
                right = qMax(right, (x + 1) / fine);
            }
    return {left, right};
}

} // namespace

class TestButtonPictures : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void transparentColour();
    void nextStrokeAcross();
    void startOnTheDiscsCentre();
    void autoHandsLength();
};

void TestButtonPictures::picture_data()
{
    QTest::addColumn<ui::ButtonPicture>("kind");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("symbol"); // a point of the white symbol
    QTest::addColumn<QPoint>("disc");   // a point of the disc beside it
    QTest::addColumn<int>("topGrey");   // the disc's grey just below the rim

    for (qreal ratio : {1.0, 2.0}) {
        const QByteArray at = ratio == 1.0 ? " at 1x" : " at 2x";
        QTest::newRow("Start" + at)
            << ui::ButtonPicture::Start << ratio << QPoint(11, 11) << QPoint(6, 11) << 120;
        QTest::newRow("Next" + at)
            << ui::ButtonPicture::Next << ratio << QPoint(14, 11) << QPoint(10, 11) << 120;
        QTest::newRow("Stop" + at)
            << ui::ButtonPicture::Stop << ratio << QPoint(12, 11) << QPoint(5, 11) << 120;
        QTest::newRow("Auto" + at)
            << ui::ButtonPicture::Auto << ratio << QPoint(12, 11) << QPoint(8, 15) << 111;
        QTest::newRow("Pause" + at)
            << ui::ButtonPicture::Pause << ratio << QPoint(9, 11) << QPoint(12, 11) << 120;
    }
}

void TestButtonPictures::picture()
{
    QFETCH(ui::ButtonPicture, kind);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, symbol);
    QFETCH(QPoint, disc);
    QFETCH(int, topGrey);

    const QImage image = ui::buttonPicture(kind, ratio);
    QCOMPARE(image.size(), QSize(24, 24) * ratio);
    QCOMPARE(image.devicePixelRatio(), ratio);
    QVERIFY(!image.hasAlphaChannel()); // 24-bit colour, the background keyed out by the button

    // Logical pixel (x, y), sampled at its centre.
    const auto at = [&](int x, int y) {
        return image.pixelColor(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
    };
    const QColor magenta(255, 0, 255);
    QCOMPARE(at(0, 23), magenta);  // the bottom-left pixel gives the transparent colour
    QCOMPARE(at(0, 11), magenta);  // one column free at the left
    QCOMPARE(at(23, 11), magenta); // and at the right
    QCOMPARE(at(12, 22), magenta); // two rows free at the bottom
    QVERIFY(at(12, 0) != magenta); // the disc touches the top edge
    QCOMPARE(at(symbol.x(), symbol.y()), QColor(Qt::white));

    const QColor inside = at(disc.x(), disc.y());
    QVERIFY(inside.red() > 20 && inside.red() < topGrey);
    // Just below the rim at the top, left of the Auto clock's up hand.
    QVERIFY(qAbs(at(8, 2).red() - topGrey) <= 12);
    QVERIFY(at(12, 20).red() < at(12, 3).red()); // darker towards the bottom

    // Grey-scale apart from the background, and no pure black: a disabled
    // button keeps only pure-black pixels, so it shows no picture at all.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == magenta)
                continue;
            QVERIFY(c.red() == c.green() && c.green() == c.blue());
            QVERIFY(c.rgb() != qRgb(0, 0, 0));
        }
    }
    const QImage disabled = platform::etchedBlackPixels(image, Qt::white, Qt::gray);
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x)
            QCOMPARE(qAlpha(disabled.pixel(x, y)), 0);
}

void TestButtonPictures::transparentColour()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixel(1, 1, qRgb(0, 0, 0));
    image.setPixel(2, 1, qRgb(200, 200, 200));
    image.setPixel(0, 3, qRgb(200, 200, 200)); // bottom-left: this colour is transparent

    const QImage keyed = platform::withTransparentColour(image);
    QCOMPARE(qAlpha(keyed.pixel(2, 1)), 0);
    QCOMPARE(qAlpha(keyed.pixel(0, 3)), 0);
    QCOMPARE(keyed.pixel(0, 0), qRgb(10, 20, 30));

    const QImage etched = platform::etchedBlackPixels(image, Qt::white, Qt::darkGray);
    QCOMPARE(etched.pixelColor(1, 1), QColor(Qt::darkGray)); // the black pixel, in shadow
    QCOMPARE(etched.pixelColor(2, 2), QColor(Qt::white));    // its highlight, right and down
    QCOMPARE(qAlpha(etched.pixel(0, 0)), 0);
}

void TestButtonPictures::nextStrokeAcross()
{
    // The chevron's upper arm, measured across the stroke: the narrowest
    // extent through a point of its middle, whatever the direction.
    const QImage picture = ui::buttonPicture(ui::ButtonPicture::Next, fine);
    const QPointF onUpperArm(12, 8);
    QVERIFY(isSymbol(picture, onUpperArm));
    qreal across = 24;
    for (int degrees = 0; degrees < 180; ++degrees)
        across = qMin(across, symbolWidthThrough(picture, onUpperArm, degrees));
    QVERIFY2(qAbs(across - 3.0) <= 0.25, qPrintable(QString::number(across)));
    // 8 px wide, like the triangle.
    const auto [left, right] = symbolColumns(picture);
    QVERIFY2(qAbs(right - left - 8.0) <= 0.25, qPrintable(QString::number(right - left)));
}

void TestButtonPictures::startOnTheDiscsCentre()
{
    // The disc spans columns 1 to 23: its centre is x 12.
    const QImage picture = ui::buttonPicture(ui::ButtonPicture::Start, fine);
    const auto [left, right] = symbolColumns(picture);
    QVERIFY2(qAbs(right - left - 8.0) <= 0.25, qPrintable(QString::number(right - left)));
    QVERIFY2(qAbs((left + right) / 2 - 12.0) <= 0.25, qPrintable(QString::number(left)));
}

void TestButtonPictures::autoHandsLength()
{
    // From the disc's centre (12, 11): up 9 px, right 8 px.
    const QImage picture = ui::buttonPicture(ui::ButtonPicture::Auto, fine);
    qreal top = 11;
    while (isSymbol(picture, {12.5, top - 1 / fine}))
        top -= 1 / fine;
    qreal end = 12;
    while (isSymbol(picture, {end + 1 / fine, 11.5}))
        end += 1 / fine;
    QVERIFY2(qAbs(11 - top - 9.0) <= 0.25, qPrintable(QString::number(11 - top)));
    QVERIFY2(qAbs(end - 12 - 8.0) <= 0.25, qPrintable(QString::number(end - 12)));
}

APPLEFALL_TEST_MAIN(TestButtonPictures)
#include "tst_buttonpictures.moc"
