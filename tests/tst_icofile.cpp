#include "testmain.h"
#include "tools/icofile.h"

#include <QBuffer>
#include <QImageReader>

// The .exe's icon file: Windows' ICO container with PNG entries, read back
// through Qt's own ICO reader.
class TestIcoFile : public QObject
{
    Q_OBJECT

private slots:
    void readsBack();
};

namespace {

// Square and asymmetric, with a transparent corner, so that a flipped,
// mixed-up or opaque entry shows.
QImage picture(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(size - 1, 0, qRgb(0, 0, 255));
    return image;
}

} // namespace

void TestIcoFile::readsBack()
{
    const std::vector<QImage> pictures{picture(16, qRgb(255, 0, 0)), picture(48, qRgb(0, 128, 0)),
                                       picture(256, qRgb(200, 100, 0))};
    QByteArray file = tools::icoFile(pictures);
    QBuffer buffer(&file);
    QImageReader reader(&buffer, "ico");
    QCOMPARE(reader.imageCount(), 3);
    for (const QImage &expected : pictures) {
        const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(read.size(), expected.size());
        QCOMPARE(read, expected);
        reader.jumpToNextImage();
    }
}

APPLEFALL_TEST_MAIN(TestIcoFile)
#include "tst_icofile.moc"
