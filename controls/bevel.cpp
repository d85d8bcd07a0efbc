#include "controls/bevel.h"

#include "controls/colors.h"

#include <QPainter>

namespace controls {

void drawEdge(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    // The top and left lines stop one pixel short, leaving the top-right and bottom-left corners
    // to the other colour. At width 10 the top covers x 0 to 8 and the right line takes x 9.
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

QRect drawSunkenEdge(QPainter &painter, const QRect &rect)
{
    drawEdge(painter, rect, clBtnShadow(), clBtnHighlight());
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    drawEdge(painter, inner, cl3DDkShadow(), cl3DLight());
    return inner.adjusted(1, 1, -1, -1);
}

QRect drawRaisedEdge(QPainter &painter, const QRect &rect)
{
    drawEdge(painter, rect, clBtnHighlight(), cl3DDkShadow());
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    drawEdge(painter, inner, cl3DLight(), clBtnShadow());
    return inner.adjusted(1, 1, -1, -1);
}

} // namespace controls
