#include "domain/entities/desktop_activity_summary.h"

DesktopActivitySummary DesktopActivitySummary::emptyFor(const QDateTime &now)
{
    DesktopActivitySummary summary;
    summary.date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    return summary;
}

bool DesktopActivitySummary::isForLocalDay(const QDateTime &now) const
{
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return !day.isValid() || day == now.date();
}
