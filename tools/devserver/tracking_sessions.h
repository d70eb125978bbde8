#pragma once

#include "server_state.h"

#include <cstdint>

namespace devserver {

// The desktop-tracking session that a report made at `at` belongs to: the clock session that
// was running then, else one session for that day's reports made outside any clock session.
// Created on first use. The state must be locked.
std::int64_t trackingSessionFor(ServerState &state, EmployeeRecord &record, Instant at);

} // namespace devserver
