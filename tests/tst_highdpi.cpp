// The window on a dense screen or a projector's scale factor: run with
// QT_SCALE_FACTOR set (CTest runs it at 2, 1.75, 1.5 and 1.25).

#include "form1probe.h"
#include "testmain.h"

#include "controls/bitbtn.h"
#include "controls/colors.h"
#include "ui/buttonpictures.h"

#include <QScreen>

#include <cmath>
#include <memory>

namespace {

// The colours met along a row, column or diagonal of device pixels, each
// with how many pixels in a row have it.
struct Run
{
    QRgb colour;
    int length;
};

QList<Run> runsAlong(const QImage &image, QPoint from, QPoint step, int count)
{
    QList<Run> runs;
    for (QPoint p = from; count-- > 0 && image.valid(p); p += step) {
        const QRgb colour = image.pixel(p) | 0xff000000u;
        if (!runs.isEmpty() && runs.back().colour == colour)
            ++runs.back().length;
        else
            runs.append({colour, 1});
    }
    return runs;
}

// A 1-px line drawn in whole device pixels covers the span of one logical
// pixel: at 1.5, one or two device pixels; at 2, two.
bool spansOneLogicalPixel(const Run &line, qreal ratio)
{
    return line.length >= int(std::floor(ratio)) && line.length <= int(std::ceil(ratio));
}

QStringList colourNames(const QList<Run> &runs)
{
    QStringList names;
    for (const Run &run : runs)
        names << QColor(run.colour).name();
    return names;
}

QStringList colourNames(const QList<QColor> &colours)
{
    QStringList names;
    for (const QColor &colour : colours)
        names << colour.name();
    return names;
}

} // namespace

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
    void seams_data();
    void seams();
    void cellCorners_data();
    void cellCorners();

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
    const controls::Label *line9 = probe.codeLines()[8];
    QCOMPARE(at(line9, {line9->width() - 3, line9->height() - 2}), QColor(255, 255, 0));
    const controls::Label *line10 = probe.codeLines()[9];
    QCOMPARE(at(line10, {line10->width() - 3, line10->height() - 2}), QColor(255, 255, 255));
    QCOMPARE(at(form->z_g, {6, 6}), QColor(200, 221, 225));
    QCOMPARE(at(form->z_h, {6, 6}), controls::clInfoBk());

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
                    if (expected.pixel(x, y) != controls::clMagenta.rgb()
                        && shown.pixel(left + x, top + y) != expected.pixel(x, y))
                        ++differing;
            best = qMin(best, differing);
        }
    }
    QCOMPARE(best, 0);
}

void TestHighDpi::seams_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QPoint>("from"); // a logical point of the widget, inside it
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<int>("length"); // logical pixels
    QTest::addColumn<QList<QColor>>("colours");

    using namespace controls;
    // The code's white, the code area's shadow line, the next panel's
    // highlight line, then its face.
    QTest::newRow("code area | memory area")
        << QStringLiteral("CodePanel") << QPoint(445, 100) << QPoint(1, 0) << 20
        << QList<QColor>{clWhite, clBtnShadow(), clBtnHighlight(), clBtnFace()};
    QTest::newRow("code area / button bar")
        << QStringLiteral("CodePanel") << QPoint(430, 465) << QPoint(0, 1) << 20
        << QList<QColor>{clWhite, clBtnShadow(), clBtnHighlight(), clBtnFace()};
    // The screen's border, the memory area's highlight, the code area's shadow.
    QTest::newRow("screen | code area")
        << QStringLiteral("mOut") << QPoint(10, 150) << QPoint(-1, 0) << 20
        << QList<QColor>{clCream, clBtnShadow(), clBtnHighlight(), clBtnShadow(), clWhite};
    // The bar's shadow, the face inside the page control's frame, the frame's
    // two lines down to the window's edge.
    QTest::newRow("button bar / page frame")
        << QStringLiteral("Panel6") << QPoint(600, 30) << QPoint(0, 1) << 16
        << QList<QColor>{clBtnFace(), clBtnShadow(), clBtnFace(), clBtnShadow(), cl3DDkShadow()};
}

void TestHighDpi::seams()
{
    QFETCH(QString, widget);
    QFETCH(QPoint, from);
    QFETCH(QPoint, step);
    QFETCH(int, length);
    QFETCH(QList<QColor>, colours);

    const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto *control = form->findChild<QWidget *>(widget);
    const QPoint start = (QPointF(control->mapTo(form.get(), from)) * ratio).toPoint();
    const QList<Run> runs = runsAlong(image, start, step, int(length * ratio));

    // Every line is there, in its own colour, with nothing between them.
    QCOMPARE(colourNames(runs), colourNames(colours));
    // Each line is one logical pixel thick, in whole device pixels.
    for (qsizetype line = 1; line + 1 < runs.size(); ++line) {
        if (runs[line].colour == controls::clBtnFace().rgb())
            continue; // a face between lines, not a line
        QVERIFY2(spansOneLogicalPixel(runs[line], ratio),
                 qPrintable(QString::number(runs[line].length)));
    }
}

void TestHighDpi::cellCorners_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("bottomRight");
    QTest::addColumn<QColor>("face");
    QTest::newRow("H, top left") << QStringLiteral("z_h") << false << controls::clInfoBk();
    QTest::newRow("H, bottom right") << QStringLiteral("z_h") << true << controls::clInfoBk();
    QTest::newRow("T, top left") << QStringLiteral("z_t") << false << controls::clInfoBk();
    QTest::newRow("G, bottom right")
        << QStringLiteral("z_g") << true << QColor::fromRgb(controls::bgr(0xE1DDC8));
}

void TestHighDpi::cellCorners()
{
    QFETCH(QString, cell);
    QFETCH(bool, bottomRight);
    QFETCH(QColor, face);

    // Diagonally from the memory area's face into the cell, over its corner:
    // the sunken border's two lines and the raised bevel, then the cell's
    // own colour; no sliver of it outside the frame.
    const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto *widget = form->findChild<QWidget *>(cell);
    const QRect logical(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
    const QPoint corner = bottomRight
                              ? (QPointF(logical.bottomRight() + QPoint(4, 4)) * ratio).toPoint()
                              : (QPointF(logical.topLeft() - QPoint(3, 3)) * ratio).toPoint();
    const QPoint step = bottomRight ? QPoint(-1, -1) : QPoint(1, 1);
    const QList<Run> runs = runsAlong(image, corner, step, qRound(10 * ratio));

    const QList<QColor> expected =
        bottomRight ? QList<QColor>{controls::clBtnFace(), controls::clBtnHighlight(),
                                    controls::cl3DLight(), controls::clBtnShadow(), face}
                    : QList<QColor>{controls::clBtnFace(), controls::clBtnShadow(),
                                    controls::cl3DDkShadow(), controls::clBtnHighlight(), face};
    QCOMPARE(colourNames(runs), colourNames(expected));
    // All three lines equally thick: one logical pixel in whole device pixels.
    for (qsizetype line = 1; line <= 3; ++line) {
        QVERIFY2(spansOneLogicalPixel(runs[line], ratio),
                 qPrintable(QString::number(runs[line].length)));
    }
}

APPLEFALL_TEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
