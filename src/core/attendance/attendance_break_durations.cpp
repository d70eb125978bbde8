#include "core/attendance/attendance_break_durations.h"

#include <algorithm>

AttendanceBreakDurations AttendanceBreakDurations::split(const std::optional<QDateTime> &breakIn,
                                                         const std::optional<QDateTime> &currentTime, bool inBreak,
                                                         std::chrono::milliseconds totalBreak)
{
    AttendanceBreakDurations durations;
    if (breakIn && currentTime && *currentTime > *breakIn) {
        durations.live = std::chrono::milliseconds(breakIn->msecsTo(*currentTime));
    }
    const std::chrono::milliseconds completed = inBreak ? totalBreak - durations.live : totalBreak;
    durations.completed = std::max(completed, std::chrono::milliseconds(0));
    return durations;
}
