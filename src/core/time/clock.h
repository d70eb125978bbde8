#pragma once

#include <QDateTime>

#include <chrono>

// The one source of "now" for application logic. Wall-clock time is only ever a label;
// durations are measured on the monotonic reading, which system clock changes never move.
class Clock {
public:
    virtual ~Clock() = default;

    // Current local date-time.
    virtual QDateTime now() const = 0;

    // Time since an arbitrary fixed point, never decreasing.
    virtual std::chrono::microseconds monotonicNow() const = 0;
};
