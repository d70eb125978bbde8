#include "domain/services/batch_interval_accumulator.h"

#include "core/time/minute_truncation.h"

void BatchIntervalAccumulator::recordTick(bool active, qint64 keyboardDelta, qint64 mouseDelta, const QDateTime &at)
{
    Bucket &bucket = _buckets[truncatedToMinute(at)];
    bucket.seconds += 1;
    if (active) {
        bucket.activeSeconds += 1;
    }
    if (mouseDelta > 0) {
        bucket.mouseEvents += mouseDelta;
        bucket.mouseSeconds += 1;
    }
    if (keyboardDelta > 0) {
        bucket.keyboardEvents += keyboardDelta;
        bucket.keyboardSeconds += 1;
    }
}

BatchIntervalSnapshot BatchIntervalAccumulator::drain()
{
    BatchIntervalSnapshot snapshot;
    snapshot.samples.reserve(static_cast<qsizetype>(_buckets.size()));
    for (const auto &[minute, bucket] : _buckets) {
        snapshot.samples.append(ActivityIntervalSample{minute, bucket.seconds, bucket.activeSeconds,
                                                       bucket.mouseEvents, bucket.keyboardEvents,
                                                       bucket.mouseSeconds, bucket.keyboardSeconds});
        snapshot.totalMouseSeconds += bucket.mouseSeconds;
        snapshot.totalKeyboardSeconds += bucket.keyboardSeconds;
    }
    _buckets.clear();
    return snapshot;
}

void BatchIntervalAccumulator::reset()
{
    _buckets.clear();
}
