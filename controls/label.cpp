/*
 * Keeps a label's colours in its own palette and paints the disabled state by hand. Each colour
 * setter changes a copy of the palette and sets it back, since palette() gives read-only access.
 */
#include "controls/label.h"

#include "controls/colors.h"

#include <QPainter>

namespace controls {

Label::Label(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setBackgroundColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

QColor Label::backgroundColor() const
{
    return palette().color(QPalette::Window);
}

void Label::setTextColor(const QColor &color)
{
    QPalette p = palette();
    // All three groups get the colour, so textColor() can read Active alone.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::WindowText, color);
    setPalette(p);
}

QColor Label::textColor() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void Label::paintEvent(QPaintEvent *event)
{
    if (isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect r = contentsRect();
    // A disabled label is drawn on one line: a line break in its text counts as a space here.
    const int flags = int(alignment()) | Qt::TextSingleLine;
    // The highlight copy goes first, so that the shadow text covers it where they overlap.
    painter.setPen(clBtnHighlight());
    painter.drawText(r.translated(1, 1), flags, text());
    painter.setPen(clBtnShadow());
    painter.drawText(r, flags, text());
}

} // namespace controls
