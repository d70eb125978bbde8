#include "domain/entities/activity_batch_rates.h"

#include <algorithm>
#include <cmath>

namespace {

int rateOf(qint64 seconds, qint64 trackedSeconds)
{
    if (trackedSeconds <= 0) {
        return 0;
    }
    const auto rounded = std::llround(static_cast<double>(seconds) / static_cast<double>(trackedSeconds) * 100.0);
    return static_cast<int>(std::clamp<long long>(rounded, 0, 100));
}

} // namespace

int activityRatePercentage(const ActivityBatchPayload &batch)
{
    return rateOf(batch.activeSeconds, batch.trackedSeconds);
}

int activityRateMousePercentage(const ActivityBatchPayload &batch)
{
    return rateOf(batch.mouseActiveSeconds, batch.trackedSeconds);
}

int activityRateKeyboardPercentage(const ActivityBatchPayload &batch)
{
    return rateOf(batch.keyboardActiveSeconds, batch.trackedSeconds);
}
