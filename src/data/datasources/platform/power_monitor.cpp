#include "data/datasources/platform/power_monitor.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {
constexpr auto kPollInterval = 3s;
} // namespace

struct PowerMonitorImpl::Watch {
    std::function<void()> onUnlocked;
    std::unique_ptr<Timer> timer;
    bool wasLocked = false;
    // A probe that hangs must not pile up polls behind it.
    bool polling = false;
};

PowerMonitorImpl::PowerMonitorImpl(TimerFactory &timers, std::unique_ptr<ScreenLockProbe> probe)
    : _timers(timers)
    , _probe(std::move(probe))
{
}

PowerMonitorImpl::~PowerMonitorImpl() = default;

void PowerMonitorImpl::start(std::function<void()> onUnlocked)
{
    auto watch = std::make_shared<Watch>();
    watch->onUnlocked = std::move(onUnlocked);
    std::weak_ptr<Watch> weak = watch;
    watch->timer = _timers.startPeriodic(kPollInterval, [this, weak] {
        if (auto alive = weak.lock(); alive && !alive->polling) {
            [[maybe_unused]] auto detached = poll(alive);
        }
    });
    _watches.push_back(std::move(watch));
}

QCoro::Task<> PowerMonitorImpl::poll(std::shared_ptr<Watch> watch)
{
    watch->polling = true;
    bool locked = false;
    try {
        locked = co_await _probe->isLocked();
    } catch (...) {
        locked = false;
    }
    watch->polling = false;
    const bool unlocked = watch->wasLocked && !locked;
    watch->wasLocked = locked;
    if (unlocked && watch->onUnlocked) {
        watch->onUnlocked();
    }
}
