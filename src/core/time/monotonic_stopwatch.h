#pragma once

#include <chrono>
#include <optional>

class Clock;

// Measures elapsed time on the clock's monotonic reading, so that moving the system clock
// never changes a measured duration. Stopping keeps what was measured; starting again adds to it.
class MonotonicStopwatch {
public:
    explicit MonotonicStopwatch(const Clock &clock)
        : _clock(clock)
    {
    }

    // Starts measuring; does nothing while already running.
    void start();
    // Adds the running stretch to the total; does nothing while stopped.
    void stop();
    // Forgets everything measured; a running stopwatch keeps running from zero.
    void reset();

    bool isRunning() const { return _runningSince.has_value(); }
    std::chrono::microseconds elapsed() const;

private:
    const Clock &_clock;
    std::chrono::microseconds _accumulated{0};
    std::optional<std::chrono::microseconds> _runningSince;
};
