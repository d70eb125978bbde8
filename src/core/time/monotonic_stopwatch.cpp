#include "core/time/monotonic_stopwatch.h"

#include "core/time/clock.h"

void MonotonicStopwatch::start()
{
    if (!_runningSince) {
        _runningSince = _clock.monotonicNow();
    }
}

void MonotonicStopwatch::stop()
{
    if (_runningSince) {
        _accumulated += _clock.monotonicNow() - *_runningSince;
        _runningSince.reset();
    }
}

void MonotonicStopwatch::reset()
{
    _accumulated = std::chrono::microseconds{0};
    if (_runningSince) {
        _runningSince = _clock.monotonicNow();
    }
}

std::chrono::microseconds MonotonicStopwatch::elapsed() const
{
    if (!_runningSince) {
        return _accumulated;
    }
    return _accumulated + (_clock.monotonicNow() - *_runningSince);
}
