#include "data/datasources/local/activity_batch_dao.h"

#include "core/database/database_manager.h"
#include "data/datasources/local/sql_statements.h"

namespace {

const QString kTable = QStringLiteral("pending_activity_batches");

} // namespace

QCoro::Task<> ActivityBatchDao::insert(ActivityBatchModel batch)
{
    const Database database = _manager.database();
    auto job = database.run([values = batch.toMap()](SqliteConnection &connection) {
        SqlStatements::insert(connection, kTable, values);
    });
    co_await job;
}

QCoro::Task<QList<ActivityBatchModel>> ActivityBatchDao::getAll()
{
    const Database database = _manager.database();
    auto job = database.run([](SqliteConnection &connection) {
        return SqlStatements::selectAs<ActivityBatchModel>(connection,
                                                           {kTable, {}, {}, QStringLiteral("started_at ASC")});
    });
    co_return co_await job;
}

QCoro::Task<> ActivityBatchDao::deleteById(QString id)
{
    const Database database = _manager.database();
    auto job = database.run([id](SqliteConnection &connection) {
        connection.execute(QStringLiteral("DELETE FROM pending_activity_batches WHERE id = ?"), {id});
    });
    co_await job;
}
