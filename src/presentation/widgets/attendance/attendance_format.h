#pragma once

#include <QString>

#include <chrono>
#include <optional>

// Texts and arcs the attendance card shows for a duration.
namespace AttendanceFormat {

// Whole hours, minutes and seconds, at least two digits each: "08:05:09", "100:00:00".
QString hms(std::chrono::milliseconds duration);
// "of 8:00": a ring's target, hours unpadded; none for a target under one minute or none.
std::optional<QString> targetLine(std::optional<std::chrono::seconds> target);

// The shares of the circle a ring's arcs cover: the regular arc up to the target, then the
// overtime arc past it. Both count whole minutes.
struct RingArcs {
    double regular = 0;
    double overtime = 0;
    bool operator==(const RingArcs &) const = default;
};
RingArcs ringArcs(std::chrono::milliseconds value, std::optional<std::chrono::seconds> target,
                  std::chrono::hours fallback);

} // namespace AttendanceFormat
