#pragma once

#include "core/desktop/session_capabilities.h"

#include <memory>

class AutoStartService;

namespace PlatformServices {

// None where the permissions screen only gives advice (Windows).
std::unique_ptr<SessionCapabilityProbe> createSessionCapabilityProbeFor(AutoStartService &autoStart);

} // namespace PlatformServices
