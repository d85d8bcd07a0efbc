/*
 * Takes the active window at construction and reactivates it at destruction if it survives,
 * visible but inactive.
 */
#include "desktop/activationkeeper.h"

#include <QApplication>

namespace desktop {

ActivationKeeper::ActivationKeeper()
    : m_window(QApplication::activeWindow())
{}

ActivationKeeper::~ActivationKeeper()
{
    if (m_window && m_window->isVisible() && QApplication::activeWindow() != m_window)
        m_window->activateWindow();
}

} // namespace desktop
