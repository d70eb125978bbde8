#include "core/attendance/attendance_date_helper.h"

#include "core/attendance/attendance_server_time.h"
#include "core/time/local_date_time.h"

#include <QLocale>

namespace AttendanceDateHelper {

std::optional<QDateTime> parseTimeOnToday(const std::optional<QString> &text, const QDate &today)
{
    if (!text) {
        return std::nullopt;
    }
    const std::optional<AttendanceServerTime> read = AttendanceServerTime::read(*text);
    if (!read || !read->time) {
        return std::nullopt;
    }
    return localDateTimeAt(read->date.value_or(today), *read->time);
}

QString formatClock(const QDateTime &time)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QStringLiteral("hh:mm AP"));
}

} // namespace AttendanceDateHelper
