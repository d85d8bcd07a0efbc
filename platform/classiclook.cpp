/*
 * Applies the style named by classicLookStyle when Qt can create it, and the classic palette in
 * either case.
 */
#include "platform/classiclook.h"

#include "platform/colors.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace platform {

void useClassicLook()
{
    if (QStyle *style = QStyleFactory::create(classicLookStyle()))
        QApplication::setStyle(style);
    QApplication::setPalette(classicPalette());
}

} // namespace platform
