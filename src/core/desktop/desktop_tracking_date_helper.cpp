#include "core/desktop/desktop_tracking_date_helper.h"

#include "core/time/local_timestamp.h"

#include <QRegularExpression>

namespace DesktopTrackingDateHelper {

QString formatUtcInstant(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

std::optional<QDateTime> parseServerInstant(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d{2}:?\\d{2})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString local = text->trimmed();
    local.remove(zone);
    if (local.isEmpty()) {
        return std::nullopt;
    }
    // The server writes either separator between date and time.
    if (local.size() > 10 && local.at(10) == QLatin1Char(' ')) {
        local[10] = QLatin1Char('T');
    }
    if (const std::optional<QDateTime> parsed = parseLocalTimestamp(local)) {
        return parsed;
    }
    // Shorter forms ("2024-05-01T10:00", a date alone) as ISO-8601 allows them.
    QDateTime shorter = QDateTime::fromString(local, Qt::ISODate);
    if (shorter.isValid()) {
        shorter.setTimeSpec(Qt::LocalTime);
        return shorter;
    }
    return std::nullopt;
}

QDateTime parseCapturedAt(const std::optional<QString> &text, const QDateTime &now)
{
    return parseServerInstant(text).value_or(now);
}

} // namespace DesktopTrackingDateHelper
