#include "controls/fonts.h"

#include "controls/textsmoothing.h"

namespace controls {

QFont pixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Set in full: a font leaving it unset would take the application font's.
    font.setStyleStrategy(systemTextSmoothing(font));
    return font;
}

} // namespace controls
