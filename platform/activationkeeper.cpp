/*
 * Remembers the active window on construction and reactivates it on destruction, if it is still
 * visible and has lost activation.
 */
#include "platform/activationkeeper.h"

#include <QApplication>

namespace platform {

ActivationKeeper::ActivationKeeper()
    : m_window(QApplication::activeWindow())
{}

ActivationKeeper::~ActivationKeeper()
{
    if (m_window && m_window->isVisible() && QApplication::activeWindow() != m_window)
        m_window->activateWindow();
}

} // namespace platform
