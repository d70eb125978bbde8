#pragma once

#include <chrono>
#include <random>

// When the attendance state asks the server again after tracking found the user no longer at
// work: about 5 minutes after the start, then fifteen times about 2 minutes apart, then about
// 5 minutes apart.
namespace AttendanceReconcileSchedule {

inline constexpr std::chrono::seconds kBaseInterval{120};
inline constexpr int kMaxAttempts = 21;

// The delay before the poll that follows `attempt` polls.
std::chrono::milliseconds delayFor(int attempt, std::mt19937 &random);
// `duration` ± a quarter, uniformly (a duration too short to vary stays as it is).
std::chrono::milliseconds jitteredInterval(std::chrono::milliseconds duration, std::mt19937 &random);

} // namespace AttendanceReconcileSchedule
