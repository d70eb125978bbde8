#include "core/attendance/attendance_date_helper.h"

#include "core/utils/app_exception.h"

#include <QLocale>

namespace AttendanceDateHelper {

std::optional<QDateTime> parseTimeOnToday(const std::optional<QString> &text, const QDate &today)
{
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    const QString combined = today.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + *text;
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd HH:mm")}) {
        QDateTime parsed = QDateTime::fromString(combined, format);
        if (parsed.isValid()) {
            parsed.setTimeSpec(Qt::LocalTime);
            return parsed;
        }
    }
    throw AppException(QStringLiteral("Invalid time of day: ") + *text);
}

QString formatClock(const QDateTime &time)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QStringLiteral("hh:mm AP"));
}

} // namespace AttendanceDateHelper
