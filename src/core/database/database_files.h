#pragma once

#include <QString>

// A database file together with the side files SQLite keeps beside it ("-wal", "-shm",
// "-journal"): they belong to that file alone and must go wherever it goes. A stale
// write-ahead log left next to a later file of the same name would be replayed into it.
class DatabaseFiles {
public:
    // Renames the file and its side files; returns false (and moves nothing more) when the
    // file itself cannot be renamed.
    static bool move(const QString &from, const QString &to);
    // Deletes the file and its side files; a file that is missing or cannot be deleted is
    // skipped.
    static void remove(const QString &path);
};
