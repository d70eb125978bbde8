#include "core/di/injection.h"

#include "core/time/qt_timer_factory.h"
#include "core/time/system_clock.h"

ServiceRegistry &serviceRegistry()
{
    static ServiceRegistry registry;
    return registry;
}

QCoro::Task<> configureDependencies(ServiceRegistry &registry)
{
    registry._clock.set(std::make_unique<SystemClock>());
    registry._timerFactory.set(std::make_unique<QtTimerFactory>());
    co_return;
}

QCoro::Task<> configureDependencies()
{
    co_await configureDependencies(serviceRegistry());
}
