#pragma once

#include "core/utils/app_exception.h"

// A failure of the local database: opening, migrating or running a statement. The message
// names the file or statement and carries SQLite's own explanation.
class DatabaseException : public AppException {
public:
    using AppException::AppException;
};

// Data access while no database is open.
class DatabaseNotInitializedException : public DatabaseException {
public:
    DatabaseNotInitializedException();
};
