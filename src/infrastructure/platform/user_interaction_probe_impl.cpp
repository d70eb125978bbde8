#include "infrastructure/platform/user_interaction_probe_impl.h"

SystemIdleUserInteractionProbe::SystemIdleUserInteractionProbe(std::unique_ptr<SystemIdleDataSource> source)
    : _source(std::move(source))
{
}

QCoro::Task<bool> SystemIdleUserInteractionProbe::wasUserActiveThisSecond()
{
    const double seconds = co_await _source->getIdleSeconds();
    co_return seconds < 1.0; // false for a reading that is not a number
}
