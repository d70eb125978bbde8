#include "data/datasources/local/task_dao.h"

#include "core/database/database_manager.h"
#include "data/datasources/local/sql_statements.h"

QCoro::Task<> TaskDao::insert(TaskModel task)
{
    const Database database = _manager.database();
    auto job = database.run([values = task.toMap()](SqliteConnection &connection) {
        SqlStatements::insert(connection, QStringLiteral("tasks"), values);
    });
    co_await job;
}

QCoro::Task<QList<TaskModel>> TaskDao::getAll()
{
    const Database database = _manager.database();
    auto job = database.run([](SqliteConnection &connection) {
        const SqlStatements::Select query{QStringLiteral("tasks"), {}, {}, QStringLiteral("created_at DESC")};
        return SqlStatements::selectAs<TaskModel>(connection, query);
    });
    co_return co_await job;
}
