#pragma once

#include "domain/entities/activity_batch_payload.h"

// Shares of a batch's tracked seconds, as whole percentages 0 to 100; 0 when nothing was tracked.
int activityRatePercentage(const ActivityBatchPayload &batch);
int activityRateMousePercentage(const ActivityBatchPayload &batch);
int activityRateKeyboardPercentage(const ActivityBatchPayload &batch);
