#include "controls/timer.h"

namespace controls {

Timer::Timer(QObject *parent)
    : QTimer(parent)
{
    // Never early: a tick comes a full interval after the timer was switched on.
    setTimerType(Qt::PreciseTimer);
}

void Timer::setEnabled(bool on)
{
    if (on && !isActive())
        start();
    else if (!on)
        stop();
}

} // namespace controls
