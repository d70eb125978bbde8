#pragma once

#include "data/models/activity_batch_model.h"

#include <QCoro/QCoroTask>

class DatabaseManager;

// "pending_activity_batches": the queue of batches waiting to be sent.
class ActivityBatchDao {
public:
    explicit ActivityBatchDao(DatabaseManager &manager)
        : _manager(manager)
    {
    }

    QCoro::Task<> insert(ActivityBatchModel batch);
    // Oldest window first.
    QCoro::Task<QList<ActivityBatchModel>> getAll();
    QCoro::Task<> deleteById(QString id);

private:
    DatabaseManager &_manager;
};
