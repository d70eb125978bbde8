#include "infrastructure/platform/single_instance_guard_factory.h"

#if defined(Q_OS_WIN)
#error "The Windows single-instance guard is not part of this build yet."
#else
#include "infrastructure/linux/linux_single_instance_guard.h"
#endif

namespace SingleInstanceGuardFactory {

std::unique_ptr<SingleInstanceGuard> create()
{
    return std::make_unique<LinuxSingleInstanceGuard>();
}

} // namespace SingleInstanceGuardFactory
