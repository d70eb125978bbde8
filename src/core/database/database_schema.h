#pragma once

#include <QList>
#include <QStringList>

class SqliteConnection;

// The database's tables as fourteen numbered migration steps: step N brings a file from
// version N-1 to N. The statement texts are part of the file format and never change.
class DatabaseSchema {
public:
    static constexpr int kVersion = 14;

    // Step N is at index N-1; each step's statements run in order.
    static const QList<QStringList> &migrationSteps();

    // Brings the open file to kVersion: all steps for a new file, the missing ones for an
    // older file, nothing for a newer one. Every step and the version update share one
    // transaction, so a failure or a crash leaves the file at its old version.
    static void migrate(SqliteConnection &connection);
};
