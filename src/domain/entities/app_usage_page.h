#pragma once

#include <QList>
#include <QString>

enum class AppUsageType { app, website, unknown };
enum class ProductivityClass { productive, neutral, unproductive, unknown };
// Which usage the apps list asks for.
enum class AppUsageFilter { all, app, website };

// "all", "app" or "website", as the server's query names the filter.
QString appUsageFilterName(AppUsageFilter filter);

struct AppUsageItem {
    QString identifier;
    AppUsageType type = AppUsageType::unknown;
    QString title;
    QString categoryName;
    ProductivityClass productivityClass = ProductivityClass::unknown;
    qint64 focusSeconds = 0;
    qint64 percentOfDay = 0;

    bool operator==(const AppUsageItem &) const = default;
};

// One page of the day's app and website usage.
struct AppUsagePage {
    QList<AppUsageItem> items;
    qint64 currentPage = 1;
    qint64 perPage = 20;
    qint64 total = 0;
    bool hasMore = false;

    bool operator==(const AppUsagePage &) const = default;
};
