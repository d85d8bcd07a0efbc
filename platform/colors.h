#pragma once

#include <QColor>

namespace platform {

// A colour written as 0xBBGGRR (blue in the high byte, red in the low byte),
// the way the window's colours were first described.
constexpr QRgb bgr(quint32 value)
{
    return qRgb(int(value & 0xffu), int((value >> 8) & 0xffu), int((value >> 16) & 0xffu));
}

inline const QColor clWhite = QColor::fromRgb(bgr(0xFFFFFF));
inline const QColor clBlack = QColor::fromRgb(bgr(0x000000));
inline const QColor clSilver = QColor::fromRgb(bgr(0xC0C0C0));
inline const QColor clMaroon = QColor::fromRgb(bgr(0x000080));
inline const QColor clCream = QColor::fromRgb(bgr(0xF0FBFF));
inline const QColor clMagenta = QColor::fromRgb(bgr(0xFF00FF));

// The system's colours, taken from the application palette when asked, so that
// they follow the desktop's theme.
QColor clBtnFace();
QColor clWindow();
QColor clWindowText();
QColor clInfoBk();
QColor clBtnShadow();
QColor clBtnHighlight();

} // namespace platform
