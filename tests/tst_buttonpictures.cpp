#include "testmain.h"

#include "controls/bitbtn.h"
#include "controls/colors.h"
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
    // Points well inside the white symbol, and points of the disc where a
    // mirrored or turned symbol would be white.
    QTest::addColumn<QList<QPoint>>("symbol");
    QTest::addColumn<QList<QPoint>>("disc");
    QTest::addColumn<int>("topGrey"); // the disc's grey just below the rim

    using Points = QList<QPoint>;
    for (qreal ratio : {1.0, 2.0}) {
        const QByteArray at = ratio == 1.0 ? " at 1x" : " at 2x";
        // A triangle pointing right: its upright side at the left.
        QTest::newRow("Start" + at)
            << ui::ButtonPicture::Start << ratio << Points{{10, 8}, {10, 13}, {13, 11}}
            << Points{{14, 7}, {14, 14}, {6, 11}} << 120;
        // A chevron pointing right: its point at the right, its notch at the left.
        QTest::newRow("Next" + at)
            << ui::ButtonPicture::Next << ratio << Points{{12, 8}, {12, 13}, {14, 11}}
            << Points{{9, 11}, {14, 5}, {14, 16}} << 120;
        // A square of 10 x 10: its edges at 7 and 16 across, 6 and 15 down.
        QTest::newRow("Stop" + at)
            << ui::ButtonPicture::Stop << ratio << Points{{7, 11}, {16, 11}, {12, 6}, {12, 15}}
            << Points{{6, 11}, {17, 11}, {12, 5}, {12, 16}} << 120;
        // Three o'clock: hands up and to the right, none left or down.
        QTest::newRow("Auto" + at)
            << ui::ButtonPicture::Auto << ratio << Points{{12, 6}, {17, 11}, {12, 11}}
            << Points{{7, 11}, {12, 16}, {17, 6}} << 111;
        // Two upright bars with a gap between them.
        QTest::newRow("Pause" + at)
            << ui::ButtonPicture::Pause << ratio << Points{{9, 6}, {9, 15}, {14, 6}, {14, 15}}
            << Points{{12, 11}, {9, 4}, {6, 11}, {17, 11}} << 120;
    }
}

void TestButtonPictures::picture()
{
    QFETCH(ui::ButtonPicture, kind);
    QFETCH(qreal, ratio);
    QFETCH(QList<QPoint>, symbol);
    QFETCH(QList<QPoint>, disc);
    QFETCH(int, topGrey);

    const QImage image = ui::buttonPicture(kind, ratio);
    QCOMPARE(image.size(), QSize(24, 24) * ratio);
    QCOMPARE(image.devicePixelRatio(), ratio);
    QVERIFY(!image.hasAlphaChannel()); // 24-bit colour, the background keyed out by the button

    // Logical pixel (x, y), sampled at its centre.
    const auto at = [&](QPoint p) {
        return image.pixelColor(int((p.x() + 0.5) * ratio), int((p.y() + 0.5) * ratio));
    };
    const QColor magenta(255, 0, 255);
    QCOMPARE(at({0, 23}), magenta);  // the bottom-left pixel gives the transparent colour
    QCOMPARE(at({0, 11}), magenta);  // one column free at the left
    QCOMPARE(at({23, 11}), magenta); // and at the right
    QCOMPARE(at({12, 22}), magenta); // two rows free at the bottom
    QVERIFY(at({12, 0}) != magenta); // the disc touches the top edge
    const auto where = [](QPoint p) {
        return QByteArray::number(p.x()) + ", " + QByteArray::number(p.y());
    };
    for (QPoint p : symbol)
        QVERIFY2(at(p).red() >= 230, "symbol at " + where(p));
    for (QPoint p : disc)
        QVERIFY2(at(p).red() > 20 && at(p).red() < topGrey, "disc at " + where(p));

    // Just below the rim at the top, left of the Auto clock's up hand.
    QVERIFY(qAbs(at({8, 2}).red() - topGrey) <= 12);
    QVERIFY(at({12, 20}).red() < at({12, 3}).red()); // darker towards the bottom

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
    const QImage disabled = controls::etchedBlackPixels(image, Qt::white, Qt::gray);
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

    const QImage keyed = controls::withTransparentColour(image);
    QCOMPARE(qAlpha(keyed.pixel(2, 1)), 0);
    QCOMPARE(qAlpha(keyed.pixel(0, 3)), 0);
    QCOMPARE(keyed.pixel(0, 0), qRgb(10, 20, 30));

    const QImage etched = controls::etchedBlackPixels(image, Qt::white, Qt::darkGray);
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
