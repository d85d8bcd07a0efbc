/*
 * Paints the icon at the requested pixel size from one set of coordinates on a 256-unit square.
 * applicationIconImage scales the painter once, so the drawing functions work in design units, and
 * Widths turns a minimum width in pixels back into those units. The parts are painted back to
 * front: branch, streaks, apple, leaf. Each function sets the pen and brush it needs.
 */
#include "tools/appicon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace tools {

namespace {

constexpr qreal designSize = 256;

// Line widths in design units: never thinner than minPixels on the image,
// so that outlines stay visible when the picture is small.
class Widths
{
public:
    explicit Widths(int size)
        : unitsPerPixel_(designSize / size)
    {}

    qreal at(qreal designWidth, qreal minPixels) const
    {
        // The minimum takes over on small images: for at(4, 0.9), size 16 has 16 units per pixel
        // and gives max(4, 14.4) = 14.4, while size 256 gives max(4, 0.9) = 4.
        return std::max(designWidth, minPixels * unitsPerPixel_);
    }

private:
    qreal unitsPerPixel_;
};

QPen outlinePen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A branch reaching in from the upper left and tapering to a rounded tip.
void drawBranch(QPainter &painter, const Widths &widths, bool detailed)
{
    const QColor bark(82, 50, 24);

    // Drawn before the branch, which then covers the twig's upper end.
    if (detailed) {
        // The short twig the apple hung from.
        painter.setPen(outlinePen(bark, 9));
        painter.drawLine(QPointF(164, 24), QPointF(172, 46));
    }

    QPainterPath branch;
    // The path starts and ends at x = -8 to keep its cut end off the picture: even at size 16 the
    // 14.4-unit outline reaches only to -0.8.
    branch.moveTo(-8, 24);
    branch.cubicTo(60, 12, 140, 8, 216, 16);
    branch.quadTo(230, 21, 216, 28);
    branch.cubicTo(140, 26, 60, 38, -8, 62);
    branch.closeSubpath();

    QLinearGradient fill(0, 10, 0, 60);
    fill.setColorAt(0.0, QColor(168, 116, 66));
    fill.setColorAt(1.0, QColor(112, 70, 36));
    painter.setPen(outlinePen(bark, widths.at(4, 0.9)));
    painter.setBrush(fill);
    painter.drawPath(branch);
}

// Streaks on both sides of the apple that show it falling.
void drawStreaks(QPainter &painter)
{
    // A fixed width is enough here, as the caller draws streaks only from size 48, where 7 units
    // are about 1.3 pixels.
    painter.setPen(outlinePen(QColor(120, 140, 170, 190), 7));
    painter.drawLine(QPointF(20, 118), QPointF(20, 170));
    painter.drawLine(QPointF(236, 110), QPointF(236, 150));
    painter.drawLine(QPointF(246, 164), QPointF(246, 190));
}

void drawApple(QPainter &painter, const Widths &widths)
{
    QPainterPath apple;
    apple.moveTo(128, 112);
    apple.cubicTo(156, 90, 218, 96, 216, 164);
    apple.cubicTo(214, 214, 180, 248, 152, 246);
    apple.cubicTo(142, 245, 136, 240, 128, 240);
    apple.cubicTo(120, 240, 114, 245, 104, 246);
    apple.cubicTo(76, 248, 42, 214, 40, 164);
    apple.cubicTo(38, 96, 100, 90, 128, 112);
    apple.closeSubpath();

    QRadialGradient fill(QPointF(104, 150), 140, QPointF(90, 136));
    fill.setColorAt(0.0, QColor(255, 110, 96));
    fill.setColorAt(0.45, QColor(222, 34, 34));
    fill.setColorAt(1.0, QColor(140, 8, 20));
    painter.setPen(outlinePen(QColor(104, 8, 14), widths.at(4, 0.9)));
    painter.setBrush(fill);
    painter.drawPath(apple);

    // A soft highlight on the upper left.
    painter.save();
    painter.translate(80, 146);
    painter.rotate(20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(QPointF(0, 0), 13, 26);
    painter.restore();

    // The stalk.
    QPainterPath stalk;
    stalk.moveTo(128, 116);
    stalk.quadTo(126, 94, 142, 76);
    painter.setPen(outlinePen(QColor(92, 56, 26), widths.at(9, 1.3)));
    // Without this the open curve would be filled with the apple's gradient, which restore() has
    // brought back.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stalk);
}

void drawLeaf(QPainter &painter, const Widths &widths, bool detailed)
{
    QPainterPath leaf;
    leaf.moveTo(134, 92);
    leaf.cubicTo(148, 62, 184, 56, 204, 64);
    leaf.cubicTo(190, 92, 158, 104, 134, 92);
    leaf.closeSubpath();

    QLinearGradient fill(QPointF(140, 70), QPointF(190, 94));
    fill.setColorAt(0.0, QColor(132, 200, 70));
    fill.setColorAt(1.0, QColor(52, 136, 40));
    painter.setPen(outlinePen(QColor(28, 84, 22), widths.at(4, 0.9)));
    painter.setBrush(fill);
    painter.drawPath(leaf);

    if (detailed) {
        QPainterPath vein;
        vein.moveTo(138, 90);
        vein.quadTo(170, 76, 198, 66);
        painter.setPen(outlinePen(QColor(36, 100, 30), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(vein);
    }
}

} // namespace

QImage applicationIconImage(int size)
{
    // makeicons --pixels writes these bytes out unconverted, so this format is also that of its
    // .argb32 files.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);

    const Widths widths(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / designSize, size / designSize);

    // Sizes 16, 22 and 24 get neither twig nor leaf vein, 32 gets both but no streaks, and 48
    // upwards gets everything.
    drawBranch(painter, widths, size >= 32);
    if (size >= 48)
        drawStreaks(painter);
    drawApple(painter, widths);
    drawLeaf(painter, widths, size >= 32);
    return image;
}

} // namespace tools
