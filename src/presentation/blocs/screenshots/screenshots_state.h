#pragma once

#include "domain/entities/remote_screenshot_page.h"

#include <QList>
#include <QString>

#include <optional>

enum class ScreenshotsStatus { initial, loading, loaded, failure };

// Today's screenshots on the server, as far as the gallery has paged them in.
struct ScreenshotsState {
    ScreenshotsStatus status = ScreenshotsStatus::initial;
    QList<RemoteScreenshotEntity> items;
    qint64 screenshotCount = 0;
    qint64 total = 0;
    qint64 currentPage = 0;
    bool hasMore = false;
    bool isLoadingMore = false;
    std::optional<QString> error;

    bool operator==(const ScreenshotsState &) const = default;
};
