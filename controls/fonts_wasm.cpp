#include "controls/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace controls {

// The browser gives Qt no fonts of its own: the stand-ins for Tahoma and
// Courier New come in the program's resources, regular and bold.
void installFontSubstitutes()
{
    const QStringList files{QStringLiteral(":/fonts/DejaVuSansCondensed.ttf"),
                            QStringLiteral(":/fonts/DejaVuSansCondensed-Bold.ttf"),
                            QStringLiteral(":/fonts/LiberationMono-Regular.ttf"),
                            QStringLiteral(":/fonts/LiberationMono-Bold.ttf")};
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(file);

    QFont::insertSubstitution(tahoma, QStringLiteral("DejaVu Sans Condensed"));
    QFont::insertSubstitution(courierNew, QStringLiteral("Liberation Mono"));
}

} // namespace controls
