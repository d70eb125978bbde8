#include "presentation/widgets/auth/server_menu_gesture.h"

#include "core/time/clock.h"

ServerMenuGesture::ServerMenuGesture(const Clock &clock)
    : _clock(clock)
{
}

bool ServerMenuGesture::tap()
{
    const std::chrono::microseconds now = _clock.monotonicNow();
    if (!_lastTap || now - *_lastTap > kTapGap) {
        _taps = 0;
        _longPressSeen = false;
    }
    ++_taps;
    _lastTap = now;
    if (_taps == kTaps && _longPressSeen) {
        reset();
        return true;
    }
    return false;
}

bool ServerMenuGesture::longPress()
{
    _longPressSeen = true;
    if (_taps == kTaps) {
        reset();
        return true;
    }
    return false;
}

void ServerMenuGesture::reset()
{
    _taps = 0;
    _longPressSeen = false;
    _lastTap.reset();
}
