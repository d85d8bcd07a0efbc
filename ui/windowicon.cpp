#include "ui/windowicon.h"

#include "ui/appicon.h"

#include <QImageReader>
#include <QPixmap>

namespace ui {

QIcon windowIcon()
{
    QIcon icon;
    for (const int size : windowIconSizes) {
        // Read as PNG, named: a reader left to detect the format loads every
        // image-format plugin to ask it.
        QImageReader reader(QStringLiteral(":/icons/%1x%1/apps/applefall.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace ui
