#pragma once

#include <QString>

// A database file together with the side files SQLite keeps beside it ("-wal", "-shm",
// "-journal"): they belong to that file alone and must go wherever it goes. A stale
// write-ahead log left next to a later file of the same name would be replayed into it.
class DatabaseFiles {
public:
    // Renames the file and its side files, all or none: when one of them cannot be renamed,
    // the ones already moved are moved back and the result is false. A database without its
    // write-ahead log would lose the transactions kept there.
    static bool move(const QString &from, const QString &to);
    // Deletes the file and its side files; a file that is missing or cannot be deleted is
    // skipped.
    static void remove(const QString &path);
};
