#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The attendance server speaks in times of day ("09:00", "17:30:15") meaning today, local.
namespace AttendanceDateHelper {

// None for no text or an empty one; otherwise `today` at that time. Raises AppException for a
// text that is not a time of day, since a reply with one cannot be trusted.
std::optional<QDateTime> parseTimeOnToday(const std::optional<QString> &text, const QDate &today);

// 12-hour clock with AM/PM: "09:05 PM".
QString formatClock(const QDateTime &time);

} // namespace AttendanceDateHelper
