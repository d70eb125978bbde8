#pragma once

#include "data/models/session_event_model.h"

#include <QCoro/QCoroTask>

class DatabaseManager;

// "session_events" (write-only).
class SessionEventDao {
public:
    explicit SessionEventDao(DatabaseManager &manager)
        : _manager(manager)
    {
    }

    QCoro::Task<> insert(SessionEventModel event);

private:
    DatabaseManager &_manager;
};
