#pragma once

#include "domain/entities/activity_batch_payload.h"

#include <QVariantMap>

#include <optional>

// A row of "pending_activity_batches": one activity batch waiting to be sent. The three
// lists of the batch travel as one JSON object in "extras_json".
struct ActivityBatchModel {
    QString id;
    QString startedAt;
    QString endedAt;
    qint64 trackedSeconds = 0;
    qint64 activeSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 mouseEvents = 0;
    qint64 keyboardEvents = 0;
    qint64 screenshotCount = 0;
    qint64 meetingTime = 0;
    qint64 mouseActiveSeconds = 0;
    qint64 keyboardActiveSeconds = 0;
    std::optional<QString> extrasJson;

    static ActivityBatchModel fromPayload(const QString &id, const ActivityBatchPayload &payload);
    // Raises when "started_at" or "ended_at" is not a timestamp. Unreadable extras only
    // empty the lists: each list, and each item in it, is read on its own.
    ActivityBatchPayload toPayload() const;

    static ActivityBatchModel fromMap(const QVariantMap &row);
    QVariantMap toMap() const;

    bool operator==(const ActivityBatchModel &) const = default;
};
