#pragma once

#include <QDateTime>

// The start of the wall-clock minute a time falls in: seconds and fractions zero. Stepping back
// rather than rebuilding from date and time keeps the offset, so a minute in the hour repeated
// when clocks go back stays in the pass it was lived in.
inline QDateTime truncatedToMinute(const QDateTime &time)
{
    const QTime clock = time.time();
    return time.addMSecs(-(clock.second() * 1000 + clock.msec()));
}
