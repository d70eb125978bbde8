#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

enum class ScreenshotUploadStatus { pending, uploading, uploaded, failed };

// Stored by name; any other text, and none, reads as pending.
QString screenshotUploadStatusName(ScreenshotUploadStatus status);
ScreenshotUploadStatus screenshotUploadStatusFrom(const std::optional<QString> &name);

// One captured screenshot file and what is known about it.
struct ScreenshotEntity {
    QString id; // also the file's base name
    std::optional<QString> taskId;
    QString filePath;
    QDateTime capturedAt;
    qint64 mouseClicksCount = 0;
    qint64 keyboardStrokesCount = 0;
    ScreenshotUploadStatus uploadStatus = ScreenshotUploadStatus::pending;
    std::optional<qint64> timeTrackingId;
    std::optional<qint64> sessionId;
    std::optional<QDateTime> intervalStartedAt;

    bool operator==(const ScreenshotEntity &) const = default;
};
