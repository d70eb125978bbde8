#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One closed foreground-window segment.
struct AppUsageEntity {
    QString id;
    std::optional<QString> taskId;
    QString processName;
    QString windowTitle;
    QDateTime startTime;
    QDateTime endTime;
    qint64 durationSeconds = 0;

    bool operator==(const AppUsageEntity &) const = default;
};
