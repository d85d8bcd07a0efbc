/*
 * Names a style built into Qt Widgets for useClassicLook to create.
 */
#include "platform/classiclook.h"

namespace platform {

QString classicLookStyle()
{
    return QStringLiteral("Fusion");
}

} // namespace platform
