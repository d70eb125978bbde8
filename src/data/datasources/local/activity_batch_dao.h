#pragma once

#include "data/models/activity_batch_model.h"

#include <QCoro/QCoroTask>

#include <optional>

class DatabaseManager;

// "pending_activity_batches": the queue of batches waiting to be sent. Queue order is the
// oldest window first; batches of the same window go by id.
class ActivityBatchDao {
public:
    // Where a batch stands in queue order.
    struct Position {
        QString startedAt;
        QString id;
    };

    explicit ActivityBatchDao(DatabaseManager &manager)
        : _manager(manager)
    {
    }

    QCoro::Task<> insert(ActivityBatchModel batch);
    // Every queued batch, in queue order.
    QCoro::Task<QList<ActivityBatchModel>> getAll();
    // The first `limit` batches in queue order that come after `after` (from the head when
    // none), none of them past `last`.
    QCoro::Task<QList<ActivityBatchModel>> getOldest(int limit, std::optional<Position> after, Position last);
    // The last batch in queue order; none while the queue is empty.
    QCoro::Task<std::optional<Position>> lastPosition();
    QCoro::Task<qint64> count();
    QCoro::Task<> deleteById(QString id);
    // One statement, so one write to the disk however many rows.
    QCoro::Task<> deleteByIds(QStringList ids);

private:
    DatabaseManager &_manager;
};
