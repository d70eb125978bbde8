#pragma once

class DatabaseManager;

// "input_activity": kept by the schema of earlier versions, neither read nor written any more. The
// object exists so that every table has its data-access object.
class InputActivityDao {
public:
    explicit InputActivityDao(DatabaseManager &manager)
        : _manager(manager)
    {
    }

private:
    DatabaseManager &_manager;
};
