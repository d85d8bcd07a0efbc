#pragma once

#include <QImage>

namespace ui {

enum class ButtonPicture { Start, Next, Stop, Auto, Pause };

// The picture of a run button: 24 x 24 (times the device pixel ratio),
// 24-bit colour on a magenta background that the button draws transparent;
// a grey disc with a light rim and a white symbol on its centre.
QImage buttonPicture(ButtonPicture picture, qreal devicePixelRatio = 1.0);

constexpr int buttonPictureSize = 24;

} // namespace ui
