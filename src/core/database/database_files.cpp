#include "core/database/database_files.h"

#include "core/utils/log_channels.h"

#include <QFile>
#include <QList>

#include <utility>

namespace {

constexpr const char *kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

} // namespace

bool DatabaseFiles::move(const QString &from, const QString &to)
{
    QList<std::pair<QString, QString>> renames{{from, to}};
    for (const char *suffix : kSideFileSuffixes) {
        const QString side = from + QLatin1String(suffix);
        if (QFile::exists(side)) {
            renames.append({side, to + QLatin1String(suffix)});
        }
    }
    for (qsizetype done = 0; done < renames.size(); ++done) {
        if (QFile::rename(renames[done].first, renames[done].second)) {
            continue;
        }
        // Undo in reverse, so the files stay together where they were.
        while (done-- > 0) {
            if (!QFile::rename(renames[done].second, renames[done].first)) {
                qCWarning(logStartup).noquote() << QStringLiteral("%1 could not be moved back to %2")
                                                       .arg(renames[done].second, renames[done].first);
            }
        }
        return false;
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
