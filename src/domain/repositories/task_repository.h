#pragma once

#include "domain/entities/task_entity.h"

#include <QCoro/QCoroTask>
#include <QList>

class TaskRepository {
public:
    virtual ~TaskRepository() = default;

    // Newest first.
    virtual QCoro::Task<QList<TaskEntity>> getTasks() = 0;
    // A new pending task created now.
    virtual QCoro::Task<TaskEntity> createTask(QString title) = 0;
};
