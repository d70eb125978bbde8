#pragma once

#include "data/models/task_model.h"

#include <QCoro/QCoroTask>

class DatabaseManager;

// "tasks".
class TaskDao {
public:
    explicit TaskDao(DatabaseManager &manager)
        : _manager(manager)
    {
    }

    QCoro::Task<> insert(TaskModel task);
    // Newest first.
    QCoro::Task<QList<TaskModel>> getAll();

private:
    DatabaseManager &_manager;
};
