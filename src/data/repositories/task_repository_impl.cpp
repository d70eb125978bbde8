#include "data/repositories/task_repository_impl.h"

#include "core/time/clock.h"
#include "core/time/local_timestamp.h"
#include "core/utils/uuid_generator.h"
#include "data/datasources/local/task_dao.h"

QCoro::Task<QList<TaskEntity>> TaskRepositoryImpl::getTasks()
{
    const QList<TaskModel> models = co_await _dao.getAll();
    QList<TaskEntity> tasks;
    tasks.reserve(models.size());
    for (const TaskModel &model : models) {
        tasks.append(model.toEntity());
    }
    co_return tasks;
}

QCoro::Task<TaskEntity> TaskRepositoryImpl::createTask(QString title)
{
    const TaskModel task{_uuids.v4(), title, QStringLiteral("pending"), formatLocalTimestamp(_clock.now())};
    co_await _dao.insert(task);
    co_return task.toEntity();
}
