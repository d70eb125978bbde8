#include "presentation/blocs/attendance/attendance_state.h"

std::optional<AttendanceStatus> AttendanceState::status() const
{
    if (!model || !model->attendance) {
        return std::nullopt;
    }
    return model->attendance->status;
}

std::chrono::milliseconds AttendanceState::displayBreakTime() const
{
    return status() == AttendanceStatus::inBreak ? totalBreakTime + breakTime : totalBreakTime;
}

bool AttendanceState::isActionRunning() const
{
    return isClockInLoading || isClockOutLoading || isBreakLoading || isStartUnscheduledShiftLoading;
}

AttendanceState &AttendanceState::clearError()
{
    errorMessage.reset();
    isConnectivityError = false;
    return *this;
}

AttendanceState &AttendanceState::clearActionFlags()
{
    isClockInLoading = false;
    isClockOutLoading = false;
    isBreakLoading = false;
    isStartUnscheduledShiftLoading = false;
    return *this;
}
