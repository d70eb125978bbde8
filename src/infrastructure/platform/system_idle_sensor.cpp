#include "infrastructure/platform/system_idle_sensor.h"

#include <cmath>

SystemIdleSensor::SystemIdleSensor(std::unique_ptr<SystemIdleDataSource> source)
    : _source(std::move(source))
{
}

QCoro::Task<std::chrono::milliseconds> SystemIdleSensor::getIdleDuration()
{
    const double seconds = co_await _source->getIdleSeconds();
    // std::llround rounds halves away from zero.
    co_return std::chrono::milliseconds(std::isfinite(seconds) ? std::llround(seconds * 1000.0) : 0);
}
