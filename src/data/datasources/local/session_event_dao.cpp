#include "data/datasources/local/session_event_dao.h"

#include "core/database/database_manager.h"
#include "data/datasources/local/sql_statements.h"

QCoro::Task<> SessionEventDao::insert(SessionEventModel event)
{
    const Database database = _manager.database();
    auto job = database.run([values = event.toMap()](SqliteConnection &connection) {
        SqlStatements::insert(connection, QStringLiteral("session_events"), values);
    });
    co_await job;
}
