/*
 * Holds a fixed light colour scheme as functions that return constants, and assembles them into a
 * QPalette. Nothing here reads the desktop's settings, so the results are the same on every call.
 * A colour changed in one function reaches both its direct callers and the palette roles built
 * from it.
 */
#include "controls/colors.h"

#include <QPalette>

namespace controls {

QColor clBtnFace()
{
    return {240, 240, 240};
}
QColor clBtnText()
{
    return {0, 0, 0};
}
QColor clWindow()
{
    return {255, 255, 255};
}
QColor clWindowText()
{
    return {0, 0, 0};
}
QColor clInfoBk()
{
    return {255, 255, 225};
}
QColor clInfoText()
{
    return {0, 0, 0};
}
QColor clBtnShadow()
{
    return {160, 160, 160};
}
QColor clBtnHighlight()
{
    return {255, 255, 255};
}
QColor cl3DDkShadow()
{
    return {105, 105, 105};
}
QColor cl3DLight()
{
    return {227, 227, 227};
}
QColor clGrayText()
{
    return {109, 109, 109};
}
QColor clHighlight()
{
    return {0, 120, 215};
}
QColor clHighlightText()
{
    return {255, 255, 255};
}

QPalette classicPalette()
{
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled differs in its text roles, which turn grey (109), and in Base, which takes the
        // face colour (240) instead of white (255), so that a disabled field blends into the
        // window around it.
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? clGrayText() : clWindowText();
        palette.setColor(group, QPalette::Window, clBtnFace());
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, disabled ? clBtnFace() : clWindow());
        palette.setColor(group, QPalette::AlternateBase, clBtnFace());
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, clGrayText());
        palette.setColor(group, QPalette::Button, clBtnFace());
        palette.setColor(group, QPalette::ButtonText, disabled ? clGrayText() : clBtnText());
        palette.setColor(group, QPalette::BrightText, clBtnHighlight());
        palette.setColor(group, QPalette::Light, clBtnHighlight());
        palette.setColor(group, QPalette::Midlight, cl3DLight());
        // Mid and Dark share one grey: a style that shades with both gets no step between them.
        palette.setColor(group, QPalette::Mid, clBtnShadow());
        palette.setColor(group, QPalette::Dark, clBtnShadow());
        palette.setColor(group, QPalette::Shadow, cl3DDkShadow());
        // The selection colours are the same in all three groups, so a selection isn't dimmed when
        // its window becomes inactive.
        palette.setColor(group, QPalette::Highlight, clHighlight());
        palette.setColor(group, QPalette::HighlightedText, clHighlightText());
        palette.setColor(group, QPalette::ToolTipBase, clInfoBk());
        palette.setColor(group, QPalette::ToolTipText, clInfoText());
        palette.setColor(group, QPalette::Link, QColor(0, 0, 255));
        palette.setColor(group, QPalette::LinkVisited, QColor(255, 0, 255));
    }
    return palette;
}

} // namespace controls
