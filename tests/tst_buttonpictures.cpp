#include "testmain.h"

#include "platform/bitbtn.h"
#include "platform/colors.h"
#include "ui/buttonpictures.h"

class TestButtonPictures : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void transparentColour();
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

    QVERIFY(qAbs(at({12, 2}).red() - topGrey) <= 12); // just below the rim at the top
    QVERIFY(at({12, 20}).red() < at({12, 3}).red());  // darker towards the bottom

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

APPLEFALL_TEST_MAIN(TestButtonPictures)
#include "tst_buttonpictures.moc"
