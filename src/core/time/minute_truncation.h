#pragma once

#include <QDateTime>

// The start of the wall-clock minute a time falls in: seconds and fractions zero.
inline QDateTime truncatedToMinute(const QDateTime &time)
{
    const QTime clock = time.time();
    return QDateTime(time.date(), QTime(clock.hour(), clock.minute()), time.timeSpec());
}
