#pragma once

class DatabaseManager;

// "productivity_minute_blocks": kept by the schema of earlier versions, neither read nor written any more. The
// object exists so that every table has its data-access object.
class ProductivityMinuteDao {
public:
    explicit ProductivityMinuteDao(DatabaseManager &manager)
        : _manager(manager)
    {
    }

private:
    DatabaseManager &_manager;
};
