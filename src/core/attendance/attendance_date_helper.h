#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The attendance server speaks in times of day ("09:00", "17:30:15") meaning today, local.
namespace AttendanceDateHelper {

// `today` at the time of day the text names, local. A full date-time keeps its own day (a shift
// clocked in before midnight stays on the day before). None for no text, an empty one, or one
// that names no time of day: one odd field must not cost the whole reply.
std::optional<QDateTime> parseTimeOnToday(const std::optional<QString> &text, const QDate &today);

// 12-hour clock with AM/PM: "09:05 PM".
QString formatClock(const QDateTime &time);

} // namespace AttendanceDateHelper
