#include "core/time/system_clock.h"

SystemClock::SystemClock()
{
    _monotonic.start();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

std::chrono::microseconds SystemClock::monotonicNow() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::nanoseconds(_monotonic.nsecsElapsed()));
}
