#include "ui/windowicon.h"

#include "ui/appicon.h"

namespace ui {

QIcon windowIcon()
{
    QIcon icon;
    for (const int size : windowIconSizes) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/applefall.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

} // namespace ui
