#include "infrastructure/platform/user_interaction_probe_factory.h"

#include "infrastructure/platform/system_idle_factory.h"
#include "infrastructure/platform/user_interaction_probe_impl.h"

namespace UserInteractionProbeFactory {

std::unique_ptr<UserInteractionProbe> createFor()
{
    return std::make_unique<SystemIdleUserInteractionProbe>(SystemIdleFactory::createFor());
}

} // namespace UserInteractionProbeFactory
