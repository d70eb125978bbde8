#include "core/attendance/attendance_server_time.h"

#include <QRegularExpression>

namespace {

std::optional<QTime> readTimeOfDay(const QString &text)
{
    // HH:mm[:ss[.fraction]] and an optional zone designator, which is read past.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,9}))?)?(?:[Zz]|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString fraction = match.captured(4);
    const int milliseconds = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), milliseconds);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace

std::optional<AttendanceServerTime> AttendanceServerTime::read(QStringView text)
{
    static const QRegularExpression withDate(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[Tt ](.+))?$"));
    const QString trimmed = text.trimmed().toString();
    const QRegularExpressionMatch match = withDate.match(trimmed);
    if (!match.hasMatch()) {
        const std::optional<QTime> time = readTimeOfDay(trimmed);
        return time ? std::optional<AttendanceServerTime>(AttendanceServerTime{std::nullopt, time}) : std::nullopt;
    }
    const QDate date = QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        return std::nullopt;
    }
    if (!match.hasCaptured(2)) {
        return AttendanceServerTime{date, std::nullopt};
    }
    const std::optional<QTime> time = readTimeOfDay(match.captured(2));
    return time ? std::optional<AttendanceServerTime>(AttendanceServerTime{date, time}) : std::nullopt;
}
