#include "data/datasources/local/app_usage_dao.h"

#include "core/database/database_manager.h"
#include "core/desktop/app_display_name.h"
#include "core/desktop/browser_processes.h"
#include "core/time/local_timestamp.h"
#include "data/datasources/local/sql_statements.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kTable = QStringLiteral("app_usage");

enum SummaryColumn { processName, duration, resolvedIdentifier, resolvedTitle, usageType };

QList<AppUsageSummary> summarise(SqliteConnection &connection, const QString &from, const QString &to)
{
    QList<AppUsageSummary> summaries; // in first-seen order
    QHash<QString, qsizetype> indexByIdentifier;
    connection.query(
        QStringLiteral("SELECT process_name, duration_seconds, resolved_identifier, resolved_title, usage_type "
                       "FROM app_usage WHERE end_time > ? AND end_time <= ?"),
        {from, to}, [&](const SqliteRow &row) {
            const QString process = row.text(processName);
            QString identifier = row.text(resolvedIdentifier).trimmed();
            if (identifier.isEmpty()) {
                identifier = process;
            }
            if (identifier.isEmpty()) {
                return;
            }
            const auto known = indexByIdentifier.constFind(identifier);
            if (known != indexByIdentifier.cend()) {
                summaries[*known].focusSeconds += row.integer(duration);
                return;
            }
            QString type = row.text(usageType).trimmed();
            if (type.isEmpty()) {
                type = isBrowserProcess(process) ? QStringLiteral("website") : QStringLiteral("app");
            }
            QString title = row.text(resolvedTitle).trimmed();
            if (title.isEmpty()) {
                title = appDisplayNameFrom(process);
            }
            indexByIdentifier.insert(identifier, summaries.size());
            summaries.append(AppUsageSummary{type, identifier, title, row.integer(duration)});
        });
    summaries.removeIf([](const AppUsageSummary &summary) { return summary.focusSeconds <= 0; });
    std::stable_sort(summaries.begin(), summaries.end(), [](const AppUsageSummary &a, const AppUsageSummary &b) {
        return a.focusSeconds > b.focusSeconds;
    });
    return summaries;
}

} // namespace

QCoro::Task<> AppUsageDao::insert(AppUsageModel usage)
{
    const Database database = _manager.database();
    auto job = database.run([values = usage.toMap()](SqliteConnection &connection) {
        SqlStatements::insert(connection, kTable, values);
    });
    co_await job;
}

QCoro::Task<QList<AppUsageModel>> AppUsageDao::getRecent()
{
    const Database database = _manager.database();
    auto job = database.run([](SqliteConnection &connection) {
        return SqlStatements::selectAs<AppUsageModel>(connection,
                                                      {kTable, {}, {}, QStringLiteral("start_time DESC"), 200});
    });
    co_return co_await job;
}

QCoro::Task<QList<AppUsageSummary>> AppUsageDao::getSummariesBetween(QDateTime from, QDateTime to)
{
    const Database database = _manager.database();
    auto job = database.run([from = formatLocalTimestamp(from), to = formatLocalTimestamp(to)](
                                        SqliteConnection &connection) { return summarise(connection, from, to); });
    co_return co_await job;
}
