#pragma once

#include "core/di/service_slot.h"
#include "core/time/clock.h"
#include "core/time/timer_factory.h"

#include <QCoro/QCoroTask>

// The composition root: every long-lived service of the process, one instance per type.
// Each service has an explicit accessor; lazy ones are built on first use from the
// creation step that `configureDependencies` registered, looking up their own dependencies.
class ServiceRegistry {
public:
    Clock &clock() { return _clock.get(); }
    TimerFactory &timerFactory() { return _timerFactory.get(); }

private:
    friend QCoro::Task<> configureDependencies(ServiceRegistry &registry);

    InstanceSlot<Clock> _clock;
    InstanceSlot<TimerFactory> _timerFactory;
};

// The registry of this process.
ServiceRegistry &serviceRegistry();

// Fills the registry once, in the order the start-up sequence relies on.
QCoro::Task<> configureDependencies(ServiceRegistry &registry);
QCoro::Task<> configureDependencies();
