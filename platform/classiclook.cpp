#include "platform/classiclook.h"

#include "platform/colors.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace platform {

void useClassicLook()
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(classicPalette());
}

} // namespace platform
