#pragma once

#include "presentation/blocs/attendance/attendance_state.h"
#include "presentation/blocs/timer/timer_state.h"
#include "presentation/widgets/timer/floating_mini_tracker.h"

// What the strip's play/pause button does for the attendance shown.
enum class FloatingToggle {
    restoreForUnscheduledShift, // back to the dashboard, which starts the shift
    clockIn,
    toggleBreak,
    toggleTimer,
};

// What the floating strip shows: attendance, or the task timer while there is no attendance data.
MiniTrackerValues deriveFloatingTrackerStrip(const AttendanceState &attendance, const TimerState &timer);
FloatingToggle floatingToggleFor(const AttendanceState &attendance);
