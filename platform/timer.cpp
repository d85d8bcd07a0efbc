/*
 * Adds an on/off switch to a coarse QTimer.
 */
#include "platform/timer.h"

namespace platform {

Timer::Timer(QObject *parent)
    : QTimer(parent)
{
    setTimerType(Qt::CoarseTimer);
}

void Timer::setEnabled(bool on)
{
    // start() on a running timer would begin its interval again.
    if (on && !isActive())
        start();
    else if (!on)
        stop();
}

} // namespace platform
