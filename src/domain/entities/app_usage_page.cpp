#include "domain/entities/app_usage_page.h"

QString appUsageFilterName(AppUsageFilter filter)
{
    switch (filter) {
    case AppUsageFilter::app:
        return QStringLiteral("app");
    case AppUsageFilter::website:
        return QStringLiteral("website");
    case AppUsageFilter::all:
        break;
    }
    return QStringLiteral("all");
}
