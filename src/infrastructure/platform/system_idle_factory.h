#pragma once

#include "data/datasources/platform/system_idle_datasource.h"

#include <memory>

namespace SystemIdleFactory {

// A new source of the system idle time, sharing the process's input monitor.
std::unique_ptr<SystemIdleDataSource> createFor();

} // namespace SystemIdleFactory
