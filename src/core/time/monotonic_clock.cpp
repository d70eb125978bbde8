#include "core/time/monotonic_clock.h"

#include "core/time/clock.h"

namespace {
constexpr double kMinimumTickSpacingSeconds = 0.85;
} // namespace

MonotonicClock::Reader MonotonicClock::readerFor(const Clock &clock)
{
    return [&clock]() -> QCoro::Task<double> {
        co_return std::chrono::duration<double>(clock.monotonicNow()).count();
    };
}

QCoro::Task<bool> MonotonicClock::shouldProcessTick()
{
    const double current = co_await _reader();
    // A gap that is not a number is not "too soon": the tick is processed.
    if (_lastProcessed && current - *_lastProcessed < kMinimumTickSpacingSeconds) {
        co_return false;
    }
    _lastProcessed = current;
    co_return true;
}

QCoro::Task<> MonotonicClock::reset()
{
    _lastProcessed = co_await _reader();
}
