#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One time-log chunk; `endTime` is none and `durationSeconds` 0 while it is open.
struct TimeLogEntity {
    QString id;
    std::optional<QString> taskId;
    QDateTime startTime;
    std::optional<QDateTime> endTime;
    qint64 durationSeconds = 0;

    bool operator==(const TimeLogEntity &) const = default;
};
