#pragma once

#include "data/datasources/platform/user_interaction_probe.h"

#include <memory>

namespace UserInteractionProbeFactory {

// A new probe over a new system idle source.
std::unique_ptr<UserInteractionProbe> createFor();

} // namespace UserInteractionProbeFactory
