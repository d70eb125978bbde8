#pragma once

#include "domain/entities/timeline_minute_entity.h"

#include <QVariantMap>

// A row of "timeline_minutes": one committed minute block.
struct TimelineMinuteModel {
    QString id;
    std::optional<QString> taskId;
    qint64 activeSeconds = 0;
    qint64 productivityPercentage = 0;
    QString capturedMinute;

    static TimelineMinuteModel fromMap(const QVariantMap &row);
    static TimelineMinuteModel fromEntity(const TimelineMinuteEntity &entity);
    QVariantMap toMap() const;
    TimelineMinuteEntity toEntity() const;

    bool operator==(const TimelineMinuteModel &) const = default;
};
