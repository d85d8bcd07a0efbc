/*
 * Paints a rectangle from optional layers, from the outside in: background, sunken border, raised
 * bevel, centred caption. The setters only store values and ask for a repaint where the picture
 * depends on them; paintEvent() then reads the stored state. A colour left invalid, as both are at
 * first, means that none was chosen.
 */
#include "controls/panel.h"

#include "controls/bevel.h"
#include "controls/colors.h"

#include <QPainter>

namespace controls {

namespace {

// captionRect() relies on this being the width that drawSunkenEdge() takes off in paintEvent();
// the two must change together.
constexpr int sunkenBorderWidth = 2;

} // namespace

Panel::Panel(QWidget *parent)
    : QWidget(parent)
{}

void Panel::setRaisedBevel(bool raised)
{
    m_raised = raised;
    update();
}

void Panel::setSunkenBorder(bool sunken)
{
    m_sunken = sunken;
    update();
}

void Panel::setBorderWidth(int width)
{
    m_borderWidth = width;
    update();
}

void Panel::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void Panel::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    // A panel paints its own caption, so it gives it to screen readers too;
    // the name change is announced to them.
    setAccessibleName(m_accessiblePrefix + caption);
    update();
}

void Panel::setAccessiblePrefix(const QString &prefix)
{
    // The prefix is never painted, so no repaint is asked for.
    m_accessiblePrefix = prefix;
    setAccessibleName(m_accessiblePrefix + m_caption);
}

void Panel::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    update();
}

QRect Panel::captionRect() const
{
    // With border and bevel on and a border width of 3, the inset is 2 + 1 + 3 = 6 px on each
    // side.
    const int inset = (m_sunken ? sunkenBorderWidth : 0) + (m_raised ? 1 : 0) + m_borderWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    if (m_color.isValid())
        painter.fillRect(r, m_color);
    // The rectangle shrinks to what the border leaves, so that the bevel lands inside it.
    if (m_sunken)
        r = drawSunkenEdge(painter, r);
    if (m_raised)
        drawEdge(painter, r, clBtnHighlight(), clBtnShadow());
    if (!m_caption.isEmpty()) {
        painter.setFont(font());
        painter.setPen(m_captionColor.isValid() ? m_captionColor
                                                : palette().color(QPalette::WindowText));
        painter.drawText(captionRect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}

} // namespace controls
