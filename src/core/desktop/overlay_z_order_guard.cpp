#include "core/desktop/overlay_z_order_guard.h"

SystemOverlayZOrderGuard::SystemOverlayZOrderGuard(TimerFactory &timers, std::function<void()> onTick,
                                                   std::function<void()> onStop, std::chrono::milliseconds interval)
    : _timers(timers)
    , _onTick(std::move(onTick))
    , _onStop(std::move(onStop))
    , _interval(interval)
{
}

void SystemOverlayZOrderGuard::start()
{
    if (_started) {
        return;
    }
    _started = true;
    startTicking();
}

void SystemOverlayZOrderGuard::stop()
{
    if (!_started) {
        return;
    }
    _started = false;
    _timer.reset();
    _onStop();
}

void SystemOverlayZOrderGuard::setWindowVisible(bool visible)
{
    _windowVisible = visible;
    if (!visible) {
        _timer.reset();
    } else {
        startTicking();
    }
}

void SystemOverlayZOrderGuard::startTicking()
{
    if (!_started || !_windowVisible || _timer) {
        return;
    }
    tick();
    _timer = _timers.startPeriodic(_interval, [this] { tick(); });
}

void SystemOverlayZOrderGuard::tick()
{
    if (_busy) {
        return;
    }
    _busy = true;
    try {
        _onTick();
    } catch (...) {
        // Re-asserting the stacking is best effort; the next tick tries again.
    }
    _busy = false;
}
