/*
 * Draws a push button's picture and caption by hand over a bevel supplied by the style. Pictures
 * come from source functions called with a device pixel ratio, and both the raw glyph and the
 * versions derived from it are cached for one ratio at a time. Painting picks the enabled or
 * disabled version, which is made on first request. New sources and palette or style changes empty
 * the cache, so the next paint builds its pictures again.
 */
#include "controls/bitbtn.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace controls {

QImage withTransparentColour(const QImage &picture)
{
    if (picture.isNull())
        return picture;
    // Gives one 32-bit value per pixel, which the QRgb access to the scan lines below relies on.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque here and in the comparison, so pixels match on colour alone,
    // whatever their own alpha.
    const QRgb key = image.pixel(0, image.height() - 1) | 0xff000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xff000000u) == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    image.setDevicePixelRatio(picture.devicePixelRatio());
    return image;
}

QImage etchedBlackPixels(const QImage &picture, const QColor &highlight, const QColor &shadow)
{
    QImage etched(picture.size(), QImage::Format_ARGB32);
    etched.fill(Qt::transparent);
    if (picture.isNull())
        return etched;
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // One logical pixel in image pixels: 1 at ratio 1, 2 at ratio 2, and never less than 1, so the
    // highlight stays visible beside the shadow.
    const int step = qMax(1, qRound(picture.devicePixelRatio()));
    auto paint = [&](int dx, int dy, QRgb colour) {
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                if ((source.pixel(x, y) & 0xffffffu) != 0)
                    continue;
                const int tx = x + dx;
                const int ty = y + dy;
                // Offsets are never negative, so only the right and bottom edges need checking;
                // highlight falling outside them is dropped.
                if (tx < etched.width() && ty < etched.height())
                    etched.setPixel(tx, ty, colour);
            }
        }
    };
    // The highlight goes first so that the shadow covers it where they overlap. With black at x 3
    // and 4 and a step of 1, the highlight of 3 lands on 4 and is then overwritten.
    paint(step, step, highlight.rgba());
    paint(0, 0, shadow.rgba());
    // A new image has ratio 1; without this, a 32-pixel picture made for ratio 2 would be drawn 32
    // logical pixels wide instead of 16.
    etched.setDevicePixelRatio(picture.devicePixelRatio());
    return etched;
}

BitBtn::BitBtn(QWidget *parent)
    : QPushButton(parent)
{}

void BitBtn::setGlyph(PictureSource source)
{
    m_glyph = std::move(source);
    forgetPictures();
    update();
    // The size hint depends on this picture, so layouts must ask for it again; the disabled
    // picture has no part in the hint.
    updateGeometry();
}

void BitBtn::setDisabledGlyph(PictureSource source)
{
    m_disabledGlyph = std::move(source);
    forgetPictures();
    update();
}

void BitBtn::setGlyph(const QImage &picture)
{
    // The lambda holds its own QImage and returns it for any ratio, so a fixed picture is not
    // redrawn for denser screens.
    setGlyph([picture](qreal) { return picture; });
}

void BitBtn::setDisabledGlyph(const QImage &picture)
{
    setDisabledGlyph([picture](qreal) { return picture; });
}

QImage BitBtn::draw(const PictureSource &source, qreal devicePixelRatio)
{
    return source ? source(devicePixelRatio) : QImage();
}

QImage BitBtn::glyph() const
{
    return glyph(devicePixelRatioF());
}

BitBtn::Pictures &BitBtn::picturesAt(qreal devicePixelRatio) const
{
    // Asking for another ratio discards all three pictures, including those seen through a
    // reference returned earlier.
    if (m_pictures.devicePixelRatio != devicePixelRatio)
        m_pictures = Pictures{devicePixelRatio, {}, {}, {}};
    return m_pictures;
}

void BitBtn::forgetPictures()
{
    // The ratio goes back to 0, which matches no real screen, so the next request starts a new
    // set.
    m_pictures = Pictures{};
}

QImage BitBtn::glyph(qreal devicePixelRatio) const
{
    Pictures &pictures = picturesAt(devicePixelRatio);
    if (pictures.glyph.isNull())
        pictures.glyph = draw(m_glyph, devicePixelRatio);
    return pictures.glyph;
}

QSize BitBtn::pictureSize() const
{
    // In logical pixels: a 32-pixel glyph at ratio 2 counts as 16.
    return glyph().deviceIndependentSize().toSize();
}

QImage BitBtn::enabledPicture(qreal devicePixelRatio) const
{
    const QImage source = glyph(devicePixelRatio);
    Pictures &pictures = picturesAt(devicePixelRatio);
    if (pictures.enabled.isNull())
        pictures.enabled = withTransparentColour(source);
    return pictures.enabled;
}

QImage BitBtn::disabledPicture(qreal devicePixelRatio) const
{
    // The ordinary glyph is needed only for etching, so it isn't drawn when a disabled source
    // exists.
    const QImage source = m_disabledGlyph ? QImage() : glyph(devicePixelRatio);
    Pictures &pictures = picturesAt(devicePixelRatio);
    if (pictures.disabled.isNull()) {
        pictures.disabled = m_disabledGlyph
                                ? withTransparentColour(draw(m_disabledGlyph, devicePixelRatio))
                                : etchedBlackPixels(source, palette().color(QPalette::Light),
                                                    palette().color(QPalette::Dark));
    }
    return pictures.disabled;
}

void BitBtn::changeEvent(QEvent *event)
{
    // The etched picture takes its colours from the palette.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        forgetPictures();
    QPushButton::changeEvent(event);
}

QSize BitBtn::sizeHint() const
{
    const QSize picture = pictureSize();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // A 16-pixel picture with a 40-pixel caption gives 16 + 4 + 40 + 16 = 76.
    const int width = picture.width() + (text().isEmpty() ? 0 : spacing + textWidth) + 16;
    const int height = qMax(picture.height(), fontMetrics().height()) + 10;
    return {width, height};
}

void BitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are removed so that the style draws the bevel alone; the content is placed
    // below.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // The ordinary glyph sets the layout even when the button is disabled, and without one no
    // disabled picture is painted either.
    const QSize pictureSize = this->pictureSize();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int gap = (pictureSize.isEmpty() || text().isEmpty()) ? 0 : spacing;
    const int pairWidth = pictureSize.width() + gap + textWidth;

    // A pressed button shows its content one pixel right and down.
    const int shift = isDown() ? 1 : 0;
    const int left = (width() - pairWidth) / 2 + shift;
    const int middle = height() / 2 + shift;

    if (!pictureSize.isEmpty()) {
        // Drawn for the device being painted, so that it is crisp at any density.
        const qreal ratio = qMax(devicePixelRatioF(), painter.deviceTransform().m11());
        const QImage picture = isEnabled() ? enabledPicture(ratio) : disabledPicture(ratio);
        painter.drawImage(QPoint(left, middle - pictureSize.height() / 2), picture);
    }

    const QRect textRect(left + pictureSize.width() + gap, 0, textWidth, height());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The horizontal shift is already in left, so only the vertical one is added here.
    painter.drawText(textRect.translated(0, shift), Qt::AlignLeft | Qt::AlignVCenter, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace controls
