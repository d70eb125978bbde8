#pragma once

#include "domain/entities/screenshot_entity.h"

#include <QVariantMap>

// A row of "screenshots".
struct ScreenshotModel {
    QString id;
    std::optional<QString> taskId;
    QString filePath;
    QString capturedAt;
    qint64 mouseClicksCount = 0;
    qint64 keyboardStrokesCount = 0;
    std::optional<QString> uploadStatus;
    std::optional<qint64> timeTrackingId;
    std::optional<qint64> sessionId;
    std::optional<QString> intervalStartedAt;

    static ScreenshotModel fromMap(const QVariantMap &row);
    static ScreenshotModel fromEntity(const ScreenshotEntity &entity);
    QVariantMap toMap() const;
    // `capturedAt` must be a timestamp; an `intervalStartedAt` that is not one reads as none.
    ScreenshotEntity toEntity() const;

    bool operator==(const ScreenshotModel &) const = default;
};
