#include "presentation/widgets/screenshots/screenshot_gallery_rules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kColumns = 4;
constexpr double kTileAspect = 0.72; // width over height
constexpr int kGap = 8;
constexpr int kHorizontalInset = 24;

} // namespace

int screenshotPageSizeFor(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return 20;
    }
    const double tileWidth = double(width - kHorizontalInset) / kColumns;
    if (tileWidth <= 0) {
        return 20;
    }
    const int rows = static_cast<int>(std::ceil(height / (tileWidth / kTileAspect + kGap)));
    return std::max(1, std::min(kColumns * (rows + 1), 100));
}

QString formatFileSize(qint64 bytes)
{
    if (bytes < 1024) {
        return QStringLiteral("%1 B").arg(bytes);
    }
    if (bytes >= 1048576) {
        return QStringLiteral("%1 MB").arg(double(bytes) / 1048576.0, 0, 'f', 1);
    }
    return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
}

QString formatCaptureTime(const QDateTime &capturedAt, const QLocale &locale)
{
    const QDateTime local = capturedAt.toLocalTime();
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    // The locale's order of day and month, with the month abbreviated.
    const bool monthFirst = shortDate.indexOf(QLatin1Char('M')) < shortDate.indexOf(QLatin1Char('d'));
    const QString date =
        locale.toString(local.date(), monthFirst ? QStringLiteral("MMM d, yyyy") : QStringLiteral("d MMM yyyy"));
    const bool twelveHour = locale.timeFormat(QLocale::ShortFormat).contains(QLatin1String("ap"), Qt::CaseInsensitive);
    const QString time =
        locale.toString(local.time(), twelveHour ? QStringLiteral("h:mm:ss AP") : QStringLiteral("HH:mm:ss"));
    return date + QLatin1Char(' ') + time;
}
