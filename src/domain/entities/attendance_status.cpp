#include "domain/entities/attendance_status.h"

AttendanceStatus attendanceStatusFromCode(std::optional<long long> code)
{
    switch (code.value_or(0)) {
    case 1:
        return AttendanceStatus::working;
    case 2:
        return AttendanceStatus::clockedOut;
    case 3:
        return AttendanceStatus::inBreak;
    default:
        return AttendanceStatus::idle;
    }
}
