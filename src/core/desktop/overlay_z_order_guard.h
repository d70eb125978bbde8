#pragma once

#include "core/time/timer_factory.h"

#include <chrono>
#include <functional>
#include <memory>

// Keeps the floating overlay above the system's panels while it is shown: a tick at start and
// then once per interval. A tick that finds the previous one still running is skipped, and a
// failing tick is ignored so the next one runs normally. While the window is hidden there is
// nothing to keep above, so the guard stays started but does not tick until it shows again.
class SystemOverlayZOrderGuard {
public:
    SystemOverlayZOrderGuard(TimerFactory &timers, std::function<void()> onTick, std::function<void()> onStop,
                             std::chrono::milliseconds interval = std::chrono::seconds(1));

    void start();
    // Runs onStop only when the guard was running.
    void stop();
    bool isRunning() const { return _started; }
    void setWindowVisible(bool visible);

private:
    void startTicking();
    void tick();

    TimerFactory &_timers;
    std::function<void()> _onTick;
    std::function<void()> _onStop;
    std::chrono::milliseconds _interval;
    std::unique_ptr<Timer> _timer;
    bool _started = false;
    bool _windowVisible = true;
    bool _busy = false;
};
