#include "core/time/local_date_time.h"

QDateTime localDateTimeAt(const QDate &day, const QTime &time)
{
    const QDateTime local(day, time, Qt::LocalTime);
    if (local.isValid()) {
        return local;
    }
    // The last moment before the day's first one is on the old offset, wherever the gap lies.
    const int offsetBefore = day.startOfDay().addMSecs(-1).offsetFromUtc();
    return QDateTime(day, time, Qt::OffsetFromUTC, offsetBefore).toLocalTime();
}
