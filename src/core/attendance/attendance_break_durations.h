#pragma once

#include <QDateTime>

#include <chrono>
#include <optional>

// Today's break time split into the breaks already over and the one running now.
struct AttendanceBreakDurations {
    std::chrono::milliseconds completed{0};
    std::chrono::milliseconds live{0};

    static AttendanceBreakDurations split(const std::optional<QDateTime> &breakIn,
                                          const std::optional<QDateTime> &currentTime, bool inBreak,
                                          std::chrono::milliseconds totalBreak);

    bool operator==(const AttendanceBreakDurations &) const = default;
};
