#pragma once

#include "core/utils/uuid_generator.h"
#include "domain/repositories/task_repository.h"

class Clock;
class TaskDao;

class TaskRepositoryImpl : public TaskRepository {
public:
    TaskRepositoryImpl(TaskDao &dao, UuidGenerator uuids, const Clock &clock)
        : _dao(dao)
        , _uuids(std::move(uuids))
        , _clock(clock)
    {
    }

    QCoro::Task<QList<TaskEntity>> getTasks() override;
    QCoro::Task<TaskEntity> createTask(QString title) override;

private:
    TaskDao &_dao;
    UuidGenerator _uuids;
    const Clock &_clock;
};
