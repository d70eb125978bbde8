#include "data/models/screenshot_model.h"

#include "core/time/local_timestamp.h"
#include "data/models/row_reader.h"

ScreenshotModel ScreenshotModel::fromMap(const QVariantMap &row)
{
    using namespace RowReader;
    return ScreenshotModel{requiredText(row, "id"),
                           optionalText(row, "task_id"),
                           requiredText(row, "file_path"),
                           requiredText(row, "captured_at"),
                           integerOrZero(row, "mouse_clicks_count"),
                           integerOrZero(row, "keyboard_strokes_count"),
                           optionalText(row, "upload_status"),
                           optionalInteger(row, "time_tracking_id"),
                           optionalInteger(row, "session_id"),
                           optionalText(row, "interval_started_at")};
}

ScreenshotModel ScreenshotModel::fromEntity(const ScreenshotEntity &entity)
{
    std::optional<QString> intervalStart;
    if (entity.intervalStartedAt) {
        intervalStart = formatLocalTimestamp(*entity.intervalStartedAt);
    }
    return ScreenshotModel{entity.id,
                           entity.taskId,
                           entity.filePath,
                           formatLocalTimestamp(entity.capturedAt),
                           entity.mouseClicksCount,
                           entity.keyboardStrokesCount,
                           screenshotUploadStatusName(entity.uploadStatus),
                           entity.timeTrackingId,
                           entity.sessionId,
                           intervalStart};
}

QVariantMap ScreenshotModel::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("task_id"), nullable(taskId)},
            {QStringLiteral("file_path"), filePath},
            {QStringLiteral("captured_at"), capturedAt},
            {QStringLiteral("mouse_clicks_count"), mouseClicksCount},
            {QStringLiteral("keyboard_strokes_count"), keyboardStrokesCount},
            {QStringLiteral("upload_status"), nullable(uploadStatus)},
            {QStringLiteral("time_tracking_id"), nullable(timeTrackingId)},
            {QStringLiteral("session_id"), nullable(sessionId)},
            {QStringLiteral("interval_started_at"), nullable(intervalStartedAt)}};
}

ScreenshotEntity ScreenshotModel::toEntity() const
{
    std::optional<QDateTime> intervalStart;
    if (intervalStartedAt) {
        intervalStart = parseLocalTimestamp(*intervalStartedAt);
    }
    return ScreenshotEntity{id,
                            taskId,
                            filePath,
                            RowReader::timestamp(capturedAt, "captured_at"),
                            mouseClicksCount,
                            keyboardStrokesCount,
                            screenshotUploadStatusFrom(uploadStatus),
                            timeTrackingId,
                            sessionId,
                            intervalStart};
}
