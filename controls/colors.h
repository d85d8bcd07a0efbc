#pragma once

#include <QColor>

class QPalette;

namespace controls {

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

// The system's colours as the old platform's standard light scheme has them.
// They are fixed, whatever the desktop's theme: the window sets white, cream
// and pale backgrounds of its own, and only these colours keep its text, its
// bevels and the controls around them readable and as designed on those.
QColor clBtnFace();
QColor clBtnText();
QColor clWindow();
QColor clWindowText();
QColor clInfoBk();
QColor clInfoText();
QColor clBtnShadow();
QColor clBtnHighlight();
QColor cl3DDkShadow();
QColor cl3DLight();
QColor clGrayText();
QColor clHighlight();
QColor clHighlightText();

// The same colours as a palette, for every window and dialog of the program
// (styles draw their controls from it); every role of every group is set, so
// that no colour of a desktop's palette shows through.
QPalette classicPalette();

} // namespace controls
