/*
 * Switches the application to the Fusion style, where Qt can create it, and then to the classic
 * palette.
 */
#include "controls/classiclook.h"

#include "controls/colors.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace controls {

void useClassicLook()
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(classicPalette());
}

} // namespace controls
