#pragma once

#include "core/desktop/auto_start_service.h"

#include <memory>

namespace AutoStartFactory {

// Start at login for the running executable.
std::unique_ptr<AutoStartService> createFor();

} // namespace AutoStartFactory
