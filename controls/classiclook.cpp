#include "controls/classiclook.h"

#include "controls/colors.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace controls {

void useClassicLook()
{
    if (QStyle *style = QStyleFactory::create(classicLookStyle()))
        QApplication::setStyle(style);
    QApplication::setPalette(classicPalette());
}

} // namespace controls
