#pragma once

#include <QPointer>
#include <QWidget>

namespace desktop {

// Gives the activation back, as a modal box closes, to the window that was
// active when it opened, so the keyboard focus returns to where it was. A
// window manager does that; without one (and on Qt's offscreen platform)
// nothing does, and keys would go nowhere.
class ActivationKeeper
{
public:
    ActivationKeeper();
    ~ActivationKeeper();
    ActivationKeeper(const ActivationKeeper &) = delete;
    ActivationKeeper &operator=(const ActivationKeeper &) = delete;

    // The window that was active, if any: the box's parent.
    QWidget *window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
};

} // namespace desktop
