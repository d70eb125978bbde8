#include "infrastructure/platform/single_instance_guard_factory.h"

#if defined(Q_OS_WIN)
#include "infrastructure/windows/windows_single_instance_guard.h"
#else
#include "infrastructure/linux/linux_single_instance_guard.h"
#endif

namespace SingleInstanceGuardFactory {

std::unique_ptr<SingleInstanceGuard> create()
{
#if defined(Q_OS_WIN)
    return std::make_unique<WindowsSingleInstanceGuard>();
#else
    return std::make_unique<LinuxSingleInstanceGuard>();
#endif
}

} // namespace SingleInstanceGuardFactory
