#include "ui/buttonpictures.h"

#include "controls/colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ui {

namespace {

// The disc is 22 px across: it touches the top edge, leaves one column free
// at the left and right and two rows at the bottom.
const QRectF discRect(1, 0, 22, 22);
const QColor rimColour(214, 214, 214);

QGradient discGradient(ButtonPicture picture)
{
    QLinearGradient gradient(0, 1, 0, 21);
    if (picture == ButtonPicture::Auto) {
        // Flat mid grey.
        gradient.setColorAt(0.0, QColor(111, 111, 111));
        gradient.setColorAt(1.0, QColor(79, 79, 79));
    } else {
        // Dark and glossy, almost black at the lowest edge (but never pure
        // black: a disabled button keeps only pure-black pixels).
        gradient.setColorAt(0.0, QColor(120, 120, 120));
        gradient.setColorAt(0.9, QColor(37, 37, 37));
        gradient.setColorAt(1.0, QColor(12, 12, 12));
    }
    return gradient;
}

QPainterPath symbol(ButtonPicture picture)
{
    QPainterPath path;
    switch (picture) {
    case ButtonPicture::Start: // a triangle pointing right, 8 x 12, on the disc's centre
        path.moveTo(8, 5);
        path.lineTo(16, 11);
        path.lineTo(8, 17);
        path.closeSubpath();
        break;
    case ButtonPicture::Next: { // a chevron pointing right, 8 x 12, stroke 3 across
        // The arms' width along a row that makes them 3 px thick across:
        // w * 6 / sqrt((8 - w)^2 + 6^2) = 3.
        const qreal w = (-16.0 + std::sqrt(16.0 * 16.0 + 12.0 * 100.0)) / 6.0;
        path.moveTo(8, 5);
        path.lineTo(8 + w, 5);
        path.lineTo(16, 11);
        path.lineTo(8 + w, 17);
        path.lineTo(8, 17);
        path.lineTo(16 - w, 11);
        path.closeSubpath();
        break;
    }
    case ButtonPicture::Stop: // a square of 10 x 10 with softened corners
        path.addRoundedRect(QRectF(7, 6, 10, 10), 2, 2);
        break;
    case ButtonPicture::Auto:               // clock hands at three o'clock, 3 px thick
        path.addRect(QRectF(11, 2, 3, 11)); // up, 9 px from the centre
        path.addRect(QRectF(12, 10, 8, 3)); // right, 8 px from the centre
        path.setFillRule(Qt::WindingFill);
        break;
    case ButtonPicture::Pause: // two bars of 3 x 12, 2 px apart
        path.addRect(QRectF(8, 5, 3, 12));
        path.addRect(QRectF(13, 5, 3, 12));
        break;
    }
    return path;
}

} // namespace

QImage buttonPicture(ButtonPicture picture, qreal devicePixelRatio)
{
    const int side = qRound(buttonPictureSize * devicePixelRatio);

    // Draw smoothly on a transparent layer first.
    QImage layer(side, side, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(devicePixelRatio, devicePixelRatio);
        painter.setPen(Qt::NoPen);
        painter.setBrush(rimColour);
        painter.drawEllipse(discRect);
        painter.setBrush(discGradient(picture));
        painter.drawEllipse(discRect.adjusted(1, 1, -1, -1));
        painter.setBrush(Qt::white);
        painter.drawPath(symbol(picture));
    }

    // Then lay it on the magenta background as an opaque 24-bit picture: the
    // disc's soft edge becomes its light rim, the rest stays magenta.
    QImage result(side, side, QImage::Format_RGB32);
    const QImage straight = layer.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < side; ++x)
            out[x] = qAlpha(in[x]) >= 128 ? (in[x] | 0xff000000u) : controls::clMagenta.rgb();
    }
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

} // namespace ui
