#pragma once

#include "core/desktop/single_instance_guard.h"

#include <memory>

namespace SingleInstanceGuardFactory {

std::unique_ptr<SingleInstanceGuard> create();

} // namespace SingleInstanceGuardFactory
