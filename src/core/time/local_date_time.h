#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// `time` on `day`, local. A wall-clock time that a clock change skips (00:30 on a day that
// starts at 01:00) is read on the offset in force before the change, so it lands as far past
// the change as it was meant to be, never as an invalid date-time.
QDateTime localDateTimeAt(const QDate &day, const QTime &time);
