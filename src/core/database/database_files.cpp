#include "core/database/database_files.h"

#include <QFile>

namespace {

constexpr const char *kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

} // namespace

bool DatabaseFiles::move(const QString &from, const QString &to)
{
    if (!QFile::rename(from, to)) {
        return false;
    }
    for (const char *suffix : kSideFileSuffixes) {
        const QString side = from + QLatin1String(suffix);
        if (QFile::exists(side)) {
            QFile::rename(side, to + QLatin1String(suffix));
        }
    }
    return true;
}

void DatabaseFiles::remove(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : kSideFileSuffixes) {
        QFile::remove(path + QLatin1String(suffix));
    }
}
