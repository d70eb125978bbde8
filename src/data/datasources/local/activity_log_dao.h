#pragma once

class DatabaseManager;

// "activity_logs": kept by the schema of earlier versions, neither read nor written any more. The
// object exists so that every table has its data-access object.
class ActivityLogDao {
public:
    explicit ActivityLogDao(DatabaseManager &manager)
        : _manager(manager)
    {
    }

private:
    DatabaseManager &_manager;
};
