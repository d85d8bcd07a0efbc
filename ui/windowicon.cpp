#include "ui/windowicon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

#include <algorithm>
#include <cstring>

namespace ui {

QIcon windowIcon()
{
    QIcon icon;
    for (const int size : windowIconSizes) {
        // Bare pixels, so that no image decoder is loaded for five small pictures.
        const QByteArray pixels =
            QResource(QStringLiteral(":/icons/%1.argb32").arg(size)).uncompressedData();
        QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        std::memcpy(picture.bits(), pixels.constData(),
                    std::min<qsizetype>(pixels.size(), picture.sizeInBytes()));
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace ui
