#pragma once

#include <QImage>
#include <QRect>

// The lowest row with dark pixels in an area of a grab: the baseline of
// glyphs without descenders.
inline int lowestInk(const QImage &image, const QRect &area)
{
    for (int y = area.bottom(); y >= area.top(); --y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 110)
                return y;
    return -1;
}
