#pragma once

#include <optional>

// Where the employee stands in the day, as the attendance server sees it.
enum class AttendanceStatus { idle, working, inBreak, clockedOut };

// The server's code: 1 working, 2 clocked out, 3 on a break; anything else, or none, idle.
AttendanceStatus attendanceStatusFromCode(std::optional<long long> code);
