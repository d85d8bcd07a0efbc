/*
 * Maps system colours to roles of the application palette, read in the active group so that a
 * colour does not change with a window's activation.
 */
#include "platform/colors.h"

#include <QApplication>
#include <QPalette>

namespace platform {

namespace {
QColor paletteColor(QPalette::ColorRole role)
{
    return QApplication::palette().color(QPalette::Active, role);
}
} // namespace

QColor clBtnFace()
{
    return paletteColor(QPalette::Button);
}
QColor clWindow()
{
    // Base is the background of text fields, unlike QPalette::Window.
    return paletteColor(QPalette::Base);
}
QColor clWindowText()
{
    return paletteColor(QPalette::WindowText);
}
QColor clInfoBk()
{
    return paletteColor(QPalette::ToolTipBase);
}
QColor clBtnShadow()
{
    return paletteColor(QPalette::Dark);
}
QColor clBtnHighlight()
{
    return paletteColor(QPalette::Light);
}

} // namespace platform
