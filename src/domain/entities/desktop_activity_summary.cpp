#include "domain/entities/desktop_activity_summary.h"

#include "core/attendance/attendance_server_time.h"

DesktopActivitySummary DesktopActivitySummary::emptyFor(const QDateTime &now)
{
    DesktopActivitySummary summary;
    summary.date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    return summary;
}

bool DesktopActivitySummary::isForLocalDay(const QDateTime &now) const
{
    const std::optional<AttendanceServerTime> day = AttendanceServerTime::read(date);
    return !day || !day->date || *day->date == now.date();
}
