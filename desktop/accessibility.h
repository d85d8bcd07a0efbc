#pragma once

#include <QList>

class QWidget;

namespace desktop {

// Gives our own widgets their accessible roles: a panel that shows a
// caption reads as static text, a plain top-level widget as a window, an
// announcer as a status bar holding a notification, a picture button as a
// push button that also tells what controls it.
void installAccessibleFactories();

// Tells screen readers that the controllers control the widget (they enable
// and disable it). When the program moves the focus between a widget and its
// controller, a screen reader then goes on with what it was saying rather
// than cutting it off: Orca 45 and later cut their speech at a focus move
// between unrelated controls.
void setControlledBy(QWidget *controlled, const QList<QWidget *> &controllers);

} // namespace desktop
