#pragma once

#include "domain/entities/app_usage_page.h"

#include <QList>
#include <QString>

#include <optional>

enum class AppsStatus { initial, loading, loaded, failure };

// Today's apps and websites by focus time, as far as the list has been paged
// in.
struct AppsState {
    AppsStatus status = AppsStatus::initial;
    QList<AppUsageItem> items;
    AppUsageFilter filter = AppUsageFilter::all;
    qint64 currentPage = 0;
    qint64 total = 0;
    bool hasMore = false;
    bool isLoadingMore = false;
    std::optional<QString> error;

    bool operator==(const AppsState &) const = default;
};
