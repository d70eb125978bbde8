#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One committed minute block of the activity engine.
struct TimelineMinuteEntity {
    QString id;
    std::optional<QString> taskId;
    int activeSeconds = 0;          // 0 to 60
    int productivityPercentage = 0; // 0 to 100
    QDateTime capturedMinute;       // start of the wall-clock minute

    bool operator==(const TimelineMinuteEntity &) const = default;
};
