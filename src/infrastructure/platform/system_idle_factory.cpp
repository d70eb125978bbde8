#include "infrastructure/platform/system_idle_factory.h"

#if defined(Q_OS_WIN)
#error "The Windows idle source is not part of this build yet."
#else
#include "infrastructure/linux/x11_system_idle_datasource.h"
#endif

namespace SystemIdleFactory {

std::unique_ptr<SystemIdleDataSource> createFor()
{
    return std::make_unique<X11SystemIdleDataSource>(X11InputMonitor::shared(), XcbConnection::shared());
}

} // namespace SystemIdleFactory
