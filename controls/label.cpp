/*
 * Draws a one-line text label. Colours live in the widget's palette, so the setters and getters
 * share no field of their own. At each paint, paintEvent() measures the text afresh and picks the
 * path: QLabel's own painting for an enabled label, or drawing here when the label is disabled or
 * its text fits only by design widths.
 */
#include "controls/label.h"

#include "controls/colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace controls {

Label::Label(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // QLabel's default would guess the format and could take text with tags for rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setBackgroundColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Off by default in a child widget; without it the new colour would not be painted.
    setAutoFillBackground(true);
}

QColor Label::backgroundColor() const
{
    return palette().color(QPalette::Window);
}

void Label::setTextColor(const QColor &color)
{
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::WindowText, color);
    setPalette(p);
}

QColor Label::textColor() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

// Hinting rounds each letter to whole pixels and may widen it (Wine's
// Tahoma Bold, which has no hinting of its own, by a pixel in some letters:
// the listing's longest line then ends 5 px past the code panel's edge).
bool Label::fitsOnlyByDesignWidths() const
{
    const qreal room = contentsRect().width();
    if (QFontMetricsF(font()).horizontalAdvance(text()) <= room)
        return false;
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // With room 700, a hinted width of 705 and a design width of 698 give true; a design width of
    // 702 gives false, and the hinted text is kept.
    return line.isValid() && line.naturalTextWidth() <= room;
}

void Label::drawByDesignWidths(QPainter &painter, const QPoint &topLeft) const
{
    QTextLayout layout(text(), font());
    QTextOption option(alignment());
    // Only one line is created, so wrapped words would be lost.
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(contentsRect().width());
    layout.endLayout();
    layout.draw(&painter, topLeft);
}

void Label::paintEvent(QPaintEvent *event)
{
    // Right-aligned labels keep the hinted widths.
    const bool designWidths = alignment().testFlag(Qt::AlignLeft) && fitsOnlyByDesignWidths();
    if (isEnabled() && !designWidths) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect r = contentsRect();
    const int flags = int(alignment()) | Qt::TextSingleLine;
    const auto draw = [&](const QRect &area) {
        if (designWidths)
            drawByDesignWidths(painter, area.topLeft());
        else
            painter.drawText(area, flags, text());
    };
    if (isEnabled()) {
        painter.setPen(palette().color(foregroundRole()));
        draw(r);
        return;
    }
    // The highlight goes first, since drawn second it would cover parts of the shadow text.
    painter.setPen(clBtnHighlight());
    draw(r.translated(1, 1));
    painter.setPen(clBtnShadow());
    draw(r);
}

} // namespace controls
