#include "core/desktop/desktop_tracking_date_helper.h"

#include "core/attendance/attendance_server_time.h"
#include "core/time/local_date_time.h"

namespace DesktopTrackingDateHelper {

QString formatUtcInstant(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

std::optional<QDateTime> parseServerInstant(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    // The server writes wall-clock times of the user's zone, whatever zone suffix it adds.
    const std::optional<AttendanceServerTime> read = AttendanceServerTime::read(*text);
    if (!read || !read->date) {
        return std::nullopt;
    }
    return read->time ? localDateTimeAt(*read->date, *read->time) : read->date->startOfDay();
}

QDateTime parseCapturedAt(const std::optional<QString> &text, const QDateTime &now)
{
    return parseServerInstant(text).value_or(now);
}

} // namespace DesktopTrackingDateHelper
