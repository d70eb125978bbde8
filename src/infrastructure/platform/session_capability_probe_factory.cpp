#include "infrastructure/platform/session_capability_probe_factory.h"

#include <QtGlobal>

#if !defined(Q_OS_WIN)
#include "infrastructure/linux/linux_session_capability_probe.h"
#endif

namespace PlatformServices {

std::unique_ptr<SessionCapabilityProbe> createSessionCapabilityProbeFor([[maybe_unused]] AutoStartService &autoStart)
{
#if defined(Q_OS_WIN)
    return nullptr;
#else
    return std::make_unique<LinuxSessionCapabilityProbe>(autoStart);
#endif
}

} // namespace PlatformServices
