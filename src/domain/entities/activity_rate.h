#pragma once

#include <QtGlobal>

// The share of `part` in `trackedSeconds` as a whole percentage, halves away from zero,
// kept within 0 to 100; 0 when nothing was tracked.
int activityRatePercentage(qint64 part, qint64 trackedSeconds);
