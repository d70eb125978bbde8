#include "core/database/database_exception.h"

DatabaseNotInitializedException::DatabaseNotInitializedException()
    : DatabaseException(QStringLiteral("Database not initialized. Call init() first."))
{
}
