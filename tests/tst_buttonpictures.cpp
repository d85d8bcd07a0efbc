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
    QTest::addColumn<QPoint>("symbol"); // a point of the white symbol
    QTest::addColumn<QPoint>("disc");   // a point of the disc beside it
    QTest::addColumn<int>("topGrey");   // the disc's grey just below the rim

    for (qreal ratio : {1.0, 2.0}) {
        const QByteArray at = ratio == 1.0 ? " at 1x" : " at 2x";
        QTest::newRow("Start" + at)
            << ui::ButtonPicture::Start << ratio << QPoint(11, 11) << QPoint(6, 11) << 120;
        QTest::newRow("Next" + at)
            << ui::ButtonPicture::Next << ratio << QPoint(14, 11) << QPoint(11, 11) << 120;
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
    QVERIFY(qAbs(at(12, 2).red() - topGrey) <= 12); // just below the rim at the top
    QVERIFY(at(12, 20).red() < at(12, 3).red());    // darker towards the bottom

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
