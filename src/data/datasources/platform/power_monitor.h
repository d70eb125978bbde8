#pragma once

#include "core/time/timer_factory.h"
#include "data/datasources/platform/screen_lock_probe.h"

#include <functional>
#include <memory>
#include <vector>

// Tells when the user unlocks the session, so the window can greet them again.
class PowerMonitor {
public:
    virtual ~PowerMonitor() = default;

    // Polls the lock state for the rest of the process and calls `onUnlocked` once per unlock.
    virtual void start(std::function<void()> onUnlocked) = 0;
};

// Polls a lock probe every 3 seconds. The first poll never reports an unlock; a lock shorter
// than one poll interval may go unnoticed.
class PowerMonitorImpl final : public PowerMonitor {
public:
    PowerMonitorImpl(TimerFactory &timers, std::unique_ptr<ScreenLockProbe> probe);
    ~PowerMonitorImpl() override;

    void start(std::function<void()> onUnlocked) override;

private:
    struct Watch;
    QCoro::Task<> poll(std::shared_ptr<Watch> watch);

    TimerFactory &_timers;
    std::unique_ptr<ScreenLockProbe> _probe;
    std::vector<std::shared_ptr<Watch>> _watches;
};
