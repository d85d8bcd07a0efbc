/*
 * Builds a font sized in pixels, so its size doesn't follow the screen's dpi.
 */
#include "controls/fonts.h"

namespace controls {

QFont pixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace controls
