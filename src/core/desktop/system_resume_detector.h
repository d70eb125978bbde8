#pragma once

#include "core/time/clock.h"
#include "core/time/timer_factory.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

// Notices that the computer slept: a periodic tick whose wall-clock gap to the previous tick
// is far larger than its interval. Wall-clock time is used on purpose, because a monotonic
// clock may stand still while the machine is suspended.
class SystemResumeDetector {
public:
    using ResumeAction = std::function<QCoro::Task<>()>;

    SystemResumeDetector(ResumeAction onResume, Clock &clock, TimerFactory &timers,
                         std::chrono::milliseconds tickInterval = std::chrono::seconds(2),
                         std::chrono::milliseconds gapThreshold = std::chrono::seconds(20));
    ~SystemResumeDetector();

    // Begins watching; a second call does nothing.
    void start();

private:
    void tick(const Timer *from);
    QCoro::Task<> report();

    ResumeAction _onResume;
    Clock &_clock;
    TimerFactory &_timers;
    std::chrono::milliseconds _tickInterval;
    std::chrono::milliseconds _gapThreshold;
    std::unique_ptr<Timer> _timer;
    QDateTime _lastTick;
    bool _reporting = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
