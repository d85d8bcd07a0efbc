// The window on a dense screen or a projector's scale factor: run with
// QT_SCALE_FACTOR set (CTest runs it at 2 and at 1.5).

#include "form1probe.h"
#include "testmain.h"

#include "platform/bitbtn.h"
#include "platform/colors.h"
#include "ui/buttonpictures.h"

#include <QScreen>

#include <memory>

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scaledWindow();
    void captionsFit();
    void buttonPicturesAtDeviceResolution_data();
    void buttonPicturesAtDeviceResolution();

private:
    std::unique_ptr<TForm1> form;
    qreal ratio = 1;
};

void TestHighDpi::init()
{
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    ratio = form->devicePixelRatioF();
    QVERIFY2(ratio > 1, "run with QT_SCALE_FACTOR above 1");
}

void TestHighDpi::cleanup()
{
    form.reset();
}

void TestHighDpi::scaledWindow()
{
    Form1Probe probe(*form);
    probe.HighlightLine(9);
    const QPixmap pixmap = form->grab();
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(pixmap.size(), (QSizeF(982, 572) * ratio).toSize());
    const QImage image = pixmap.toImage();

    // Device pixel of a logical point of a control.
    const auto at = [&](const QWidget *widget, QPoint logical) {
        const QPointF p = QPointF(widget->mapTo(form.get(), logical)) * ratio;
        return image.pixelColor(int(p.x()), int(p.y()));
    };
    const platform::Label *line9 = probe.codeLines()[8];
    QCOMPARE(at(line9, {line9->width() - 3, line9->height() - 2}), QColor(255, 255, 0));
    const platform::Label *line10 = probe.codeLines()[9];
    QCOMPARE(at(line10, {line10->width() - 3, line10->height() - 2}), QColor(255, 255, 255));
    QCOMPARE(at(form->z_g, {6, 6}), QColor(200, 221, 225));
    QCOMPARE(at(form->z_h, {6, 6}), platform::clInfoBk());

    // All thirteen lines still fit in the code area.
    QVERIFY(probe.codeLines().back()->geometry().bottom() < form->CodePanel->height());
}

void TestHighDpi::captionsFit()
{
    // Nothing is clipped: every caption fits its control at this scale.
    for (const QWidget *widget :
         form->findChildren<QWidget *>(QString(), Qt::FindChildrenRecursively)) {
        QString text;
        if (auto *label = qobject_cast<const QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            text = button->text();
        if (text.isEmpty() || widget->parentWidget() == form->CodePanel)
            continue; // long code lines may be cut at the code area's edge
        const int needed = widget->fontMetrics().horizontalAdvance(text);
        QVERIFY2(needed <= widget->width(), qPrintable(widget->objectName()));
        QVERIFY2(widget->fontMetrics().height() <= widget->height() + 1,
                 qPrintable(widget->objectName()));
    }
}

void TestHighDpi::buttonPicturesAtDeviceResolution_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<ui::ButtonPicture>("picture");
    QTest::newRow("Start") << QStringLiteral("bbStart") << ui::ButtonPicture::Start;
    QTest::newRow("Auto") << QStringLiteral("bbAuto") << ui::ButtonPicture::Auto;
}

void TestHighDpi::buttonPicturesAtDeviceResolution()
{
    QFETCH(QString, button);
    QFETCH(ui::ButtonPicture, picture);

    // The button as the screen shows it, at device resolution, holds the
    // picture drawn for that resolution pixel for pixel: crisp edges, not a
    // small picture blown up.
    const QImage window = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto *widget = form->findChild<QWidget *>(button);
    const QRect area =
        QRectF(QRectF(widget->mapTo(form.get(), QPoint(0, 0)), widget->size()).topLeft() * ratio,
               QSizeF(widget->size()) * ratio)
            .toAlignedRect()
            .intersected(window.rect());
    const QImage shown = window.copy(area);
    const QImage expected = ui::buttonPicture(picture, ratio);

    int best = expected.width() * expected.height();
    for (int top = 0; top + expected.height() <= shown.height(); ++top) {
        for (int left = 0; left + expected.width() <= shown.width(); ++left) {
            int differing = 0;
            for (int y = 0; y < expected.height() && differing < best; ++y)
                for (int x = 0; x < expected.width(); ++x)
                    if (expected.pixel(x, y) != platform::clMagenta.rgb()
                        && shown.pixel(left + x, top + y) != expected.pixel(x, y))
                        ++differing;
            best = qMin(best, differing);
        }
    }
    QCOMPARE(best, 0);
}

APPLEFALL_TEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
