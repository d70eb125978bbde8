#include "presentation/widgets/attendance/attendance_format.h"

#include <algorithm>

using namespace std::chrono;

namespace AttendanceFormat {

QString hms(milliseconds duration)
{
    const qint64 total = std::max<qint64>(0, duration_cast<seconds>(duration).count());
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600, 2, 10, QLatin1Char('0'))
        .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QString> targetLine(std::optional<seconds> target)
{
    if (!target || *target < minutes(1)) {
        return std::nullopt;
    }
    const qint64 totalMinutes = duration_cast<minutes>(*target).count();
    return QStringLiteral("of %1:%2").arg(totalMinutes / 60).arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
}

RingArcs ringArcs(milliseconds value, std::optional<seconds> target, hours fallback)
{
    const double base = target ? std::max<double>(1, static_cast<double>(duration_cast<minutes>(*target).count()))
                               : static_cast<double>(duration_cast<minutes>(fallback).count());
    const double worked = std::max<double>(0, static_cast<double>(duration_cast<minutes>(value).count()));
    return {std::min(1.0, worked / base), std::clamp((worked - base) / base, 0.0, 1.0)};
}

} // namespace AttendanceFormat
