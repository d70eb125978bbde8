#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A screenshot the server holds.
struct RemoteScreenshotEntity {
    qint64 id = 0;
    qint64 sessionId = 0;
    QString workDate;
    QDateTime capturedAt;
    qint64 mouseEvents = 0;
    qint64 keyboardEvents = 0;
    QString mimeType = QStringLiteral("image/jpeg");
    qint64 fileSize = 0;
    std::optional<qint64> width;
    std::optional<qint64> height;
    QString clientCaptureId;
    std::optional<QString> url;

    bool hasImageUrl() const { return url && !url->trimmed().isEmpty(); }
    bool operator==(const RemoteScreenshotEntity &) const = default;
};

struct RemoteScreenshotPage {
    QList<RemoteScreenshotEntity> items;
    qint64 screenshotCount = 0;
    qint64 currentPage = 1;
    qint64 perPage = 20;
    qint64 total = 0;
    bool hasMore = false;

    bool operator==(const RemoteScreenshotPage &) const = default;
};
