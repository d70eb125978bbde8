#include "domain/entities/activity_rate.h"

#include <algorithm>
#include <cmath>

int activityRatePercentage(qint64 part, qint64 trackedSeconds)
{
    if (trackedSeconds <= 0) {
        return 0;
    }
    const double rate = std::round(static_cast<double>(part) / static_cast<double>(trackedSeconds) * 100.0);
    return static_cast<int>(std::clamp(rate, 0.0, 100.0));
}
