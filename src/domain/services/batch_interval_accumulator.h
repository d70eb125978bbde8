#pragma once

#include "domain/entities/activity_interval_sample.h"

#include <QDateTime>
#include <QList>

#include <map>

// What a drain of the accumulator hands to a batch.
struct BatchIntervalSnapshot {
    QList<ActivityIntervalSample> samples; // oldest minute first
    qint64 totalMouseSeconds = 0;
    qint64 totalKeyboardSeconds = 0;

    bool operator==(const BatchIntervalSnapshot &) const = default;
};

// Collects the seconds the activity engine processed into per-minute buckets of wall-clock
// time, until the next batch drains them.
class BatchIntervalAccumulator {
public:
    void recordTick(bool active, qint64 keyboardDelta, qint64 mouseDelta, const QDateTime &at);
    BatchIntervalSnapshot drain();
    void reset();

    bool isEmpty() const { return _buckets.empty(); }

private:
    struct Bucket {
        qint64 seconds = 0;
        qint64 activeSeconds = 0;
        qint64 mouseEvents = 0;
        qint64 keyboardEvents = 0;
        qint64 mouseSeconds = 0;
        qint64 keyboardSeconds = 0;
    };

    std::map<QDateTime, Bucket> _buckets;
};
