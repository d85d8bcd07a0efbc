/*
 * Registers the families Qt tries, in order, where Tahoma or Courier New is missing.
 */
#include "controls/fonts.h"

#include <QStringList>

namespace controls {

void installFontSubstitutes()
{
    QStringList tahomaStandIns;
    // The condensed face comes first; the wider one serves only where that is missing too.
    tahomaStandIns << QStringLiteral("DejaVu Sans Condensed") << QStringLiteral("DejaVu Sans");
    QFont::insertSubstitutions(tahoma, tahomaStandIns);

    QStringList courierStandIns;
    courierStandIns << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono");
    QFont::insertSubstitutions(courierNew, courierStandIns);
}

} // namespace controls
