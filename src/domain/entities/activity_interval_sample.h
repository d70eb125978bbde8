#pragma once

#include <QDateTime>

#include <nlohmann/json.hpp>

// One wall-clock minute of a batch.
struct ActivityIntervalSample {
    QDateTime bucketStart;
    qint64 bucketSeconds = 0;
    qint64 activeSeconds = 0;
    qint64 mouseEvents = 0;
    qint64 keyboardEvents = 0;
    qint64 mouseSeconds = 0;
    qint64 keyboardSeconds = 0;

    // Keys in the order "bucket_start", "bucket_seconds", "active_seconds", "mouse_events",
    // "keyboard_events", "mouse_seconds", "keyboard_seconds".
    nlohmann::ordered_json toJson() const;
    // "bucket_start" is required; counts missing read 0. Raises std::invalid_argument.
    static ActivityIntervalSample fromJson(const nlohmann::ordered_json &json);

    bool operator==(const ActivityIntervalSample &) const = default;
};
