#pragma once

#include "domain/entities/app_usage_entity.h"

#include <QVariantMap>

// A row of "app_usage": one closed foreground segment with its resolved usage identity.
struct AppUsageModel {
    QString id;
    QString processName;
    QString windowTitle;
    QString startTime;
    QString endTime;
    qint64 durationSeconds = 0;
    std::optional<QString> taskId;
    std::optional<QString> resolvedIdentifier;
    std::optional<QString> resolvedTitle;
    std::optional<QString> usageType;

    static AppUsageModel fromMap(const QVariantMap &row);
    QVariantMap toMap() const;
    AppUsageEntity toEntity() const;

    bool operator==(const AppUsageModel &) const = default;
};
