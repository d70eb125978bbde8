#pragma once

#include "domain/entities/time_log_entity.h"

#include <QVariantMap>

// A row of "time_logs": one time-log chunk, open while `endTime` is none.
struct TimeLogModel {
    QString id;
    std::optional<QString> taskId;
    QString startTime;
    std::optional<QString> endTime;
    qint64 durationSeconds = 0;

    static TimeLogModel fromMap(const QVariantMap &row);
    static TimeLogModel fromEntity(const TimeLogEntity &entity);
    QVariantMap toMap() const;
    TimeLogEntity toEntity() const;

    bool operator==(const TimeLogModel &) const = default;
};
