#include "storage_fixture.h"

#include "core/database/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

StorageFixture::StorageFixture()
{
    QDir().mkpath(paths().rootDir);
}

std::unique_ptr<DatabaseManager> StorageFixture::open(std::optional<QString> userId) const
{
    return waitForTask(DatabaseManager::create(paths(), std::move(userId)));
}

QList<QVariantMap> StorageFixture::sql(const QString &dbPath, const QString &statement, const QVariantList &arguments)
{
    SqliteConnection connection(dbPath);
    return connection.queryRows(statement, arguments);
}

void StorageFixture::writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
        qFatal("could not write %s", qPrintable(path));
    }
}
