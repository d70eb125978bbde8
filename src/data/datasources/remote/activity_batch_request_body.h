#pragma once

#include "domain/entities/activity_batch_payload.h"

#include <nlohmann/json.hpp>

// The batch as the server takes it: counters, rates, app usage, and the session states only
// when there are any. The per-minute samples stay in the local queue.
nlohmann::ordered_json activityBatchRequestBody(const ActivityBatchPayload &payload);
