#pragma once

#include "presentation/blocs/attendance/attendance_state.h"
#include "presentation/blocs/timer/timer_state.h"

#include <QString>

// What the floating strip shows, derived from attendance and, without attendance data, from the
// task timer. Equal values need no redraw.
struct FloatingTrackerStrip {
    QString chronometerText;
    QString label; // spoken only
    bool isRunning = false;
    bool isPaused = false;
    bool canToggle = false;
    bool isActionLoading = false;
    bool isLoading = false;

    bool operator==(const FloatingTrackerStrip &) const = default;
};

// What the strip's play/pause button does for the attendance shown.
enum class FloatingToggle {
    restoreForUnscheduledShift, // back to the dashboard, which starts the shift
    clockIn,
    toggleBreak,
    toggleTimer,
};

FloatingTrackerStrip deriveFloatingTrackerStrip(const AttendanceState &attendance, const TimerState &timer);
FloatingToggle floatingToggleFor(const AttendanceState &attendance);
