#pragma once

#include <QRect>

class QColor;
class QPainter;

namespace controls {

// Frame lines one logical pixel wide, filled as rectangles: at a fractional
// scale each covers whole device pixels, rounded from its logical edges the
// way every other fill of the window is, so that it meets its neighbours
// without a gap, an overlap or a blended seam.

// One line along the top and left in one colour and along the bottom and
// right in another, just inside the rectangle's edge.
void drawEdge(QPainter &painter, const QRect &rect, const QColor &topLeft,
              const QColor &bottomRight);

// The old platform's 3-D edges, two lines deep; both return the rectangle
// inside them.
QRect drawSunkenEdge(QPainter &painter, const QRect &rect);
QRect drawRaisedEdge(QPainter &painter, const QRect &rect);

} // namespace controls
